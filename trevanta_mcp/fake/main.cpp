#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "trevanta_mcp/AppLink.h"
#include "trevanta_mcp/ServerProcess.h"

namespace {

// An application that answers every op with what it was sent, after
// writing to standard output the way a chatty library does.
class EchoApp final : public mcp::AppLink {
public:
    mcp::Value call(const std::string& op, const mcp::Value& args, const std::string& agent, int timeout) override {
        std::fputs("stray printf line\n", stdout);
        std::fflush(stdout);
        std::cout << "stray stream line" << std::endl;
        if (op == "fail") throw mcp::AppLinkError("BUSY: the fake was asked to refuse.");
        return mcp::Value{{"op", op}, {"args", args}, {"agent", agent}, {"timeout", timeout}};
    }
};

}  // namespace

// The server over an echoing application, for tests that start it as a
// process. Its recognition probe never ends by itself, so the end of a run
// always finds the warm-up child running.
int main(int argc, char** argv) {
    EchoApp link;
    return mcp::serverMain(argc, argv, link, [] {
        pause();
        return false;
    });
}
