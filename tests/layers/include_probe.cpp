// Compiled with one library's include path and one header named by HEADER:
// whether it builds shows what that library can see.
#include HEADER
