/* The yardstick for a program's start: a C program that does nothing. */
int main(void) { return 0; }
