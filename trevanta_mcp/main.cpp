#include "trevanta_mcp/AgentLinkApp.h"
#include "trevanta_mcp/ServerProcess.h"
#include "trevanta_mcp/TextWarmup.h"

// The agent server: MCP over standard input and output.
int main(int argc, char** argv) {
    mcp::AgentLinkApp link;
    return mcp::serverMain(argc, argv, link, &mcp::TextWarmup::probe);
}
