# Each letter's case swapped, printf's directives (%d, %-3s, %%, %1$d) kept.
s/(%(?:\d+\$)?[-+ #0']*(?:\d+|\*)?(?:\.(?:\d+|\*)?)?(?:hh|h|ll|l|L|j|z|t)?[diouxXeEfFgGaAcspn%])|([A-Za-z])/defined $1 ? $1 : $2 ^ " "/ge;
