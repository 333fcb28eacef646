// prismet-render: model facts and headless rendering from the command line.
#include <cstdio>
int main() { return 0; }
