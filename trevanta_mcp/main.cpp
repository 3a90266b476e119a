#include <cstdio>

// The agent server. It grows into the MCP loop over stdin/stdout.
int main() {
    std::fputs("[trevanta-mcp] no tools yet\n", stderr);
    return 0;
}
