#include <cstdio>

// The simulator pose tool.
int main() {
    std::fputs("usage: foldcast <command>\n", stderr);
    return 2;
}
