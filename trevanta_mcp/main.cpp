#include <cstdio>

#include "OstrelKit/platform/NumText.h"

// The agent server. It grows into the MCP loop over stdin/stdout.
int main() {
    // Numbers as C text; once the server makes its Qt application object, this follows it.
    ostrel::NumText::useCNumbers();
    std::fputs("[trevanta-mcp] no tools yet\n", stderr);
    return 0;
}
