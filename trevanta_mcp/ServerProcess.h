#pragma once
// The process around the server: only protocol lines reach the client's
// standard output, text is drawn offscreen, a closed client ends the run,
// and "--warm-text" runs the recognition probe instead of serving.
#include <functional>
#include <string_view>

#include "trevanta_mcp/AppLink.h"

namespace mcp {

// Moves standard output to a private descriptor, which it returns, and
// points descriptor 1 at standard error, so a library's stray output never
// reaches the client. -1 when the descriptor cannot be copied.
int takeProtocolOutput();

// One diagnostic line, "[trevanta-mcp] text", in a single write.
void logErr(std::string_view text);

// Runs the whole program over `link`; `probe` is what "--warm-text" runs
// (exit 0 when it returns true, else 2). Returns the exit status.
int serverMain(int argc, char** argv, AppLink& link, const std::function<bool()>& probe);

}  // namespace mcp
