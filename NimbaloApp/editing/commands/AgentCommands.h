#pragma once
// The agent part of the command catalogue: the ops of the agent vocabulary
// (OstrelKit/agentlink/AgentVocabulary.h) that change or read one project
// window, each a row of its op name, whether the window is picked for
// a change (so "expected_revision" applies), and a handler over that window's
// features. A handler answers the op's own keys as a task on the interface
// thread; the agent bridge adds the window's description and "changed".
// Where an op is a window command too (polish, snapping to the beat,
// transcribing captions), its handler runs that row of Commands.h through
// Commands::runAndWait, so the row's rule and work are the agent's.
#include <functional>
#include <string>
#include <vector>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

struct Features;
struct SavePort;

struct AgentCommand {
    using Handler = std::function<ostrel::Task<ostrel::json::Value>(Features& window, ostrel::json::Value args,
                                                                     std::string agent)>;
    // An op that also reaches the window's document (none when it has none).
    using DocumentHandler =
        std::function<ostrel::Task<ostrel::json::Value>(Features& window, ostrel::json::Value args, const SavePort* document)>;
    ostrel::AgentOp op;
    bool change = true;
    Handler handler;
    // When set, called in place of `handler`: the op writes the window's
    // document, so it waits the window's turn as a change does, and its
    // answer tells no "changed".
    DocumentHandler withDocument = {};
    // A change that may start while the window's first pass still runs (it
    // says itself that the taps are still being found).
    bool duringFirstPass = false;
};

using AgentCommands = std::vector<AgentCommand>;

// Every agent edit op the editor has, one row each.
const AgentCommands& agentCommands();

// The row of `op`, or none.
const AgentCommand* findAgentCommand(const AgentCommands& rows, ostrel::AgentOp op);

}  // namespace nimbalo
