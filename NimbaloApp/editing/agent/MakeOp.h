#pragma once
// The agent's "make it for me": finished videos for one destination, the
// whole make-video run as one undo step named "Make It for Me", answered with
// what was done, the files and what is left to check. The files stay when
// the step is undone.
#include <optional>
#include <string>

#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace MakeOp {

// The request as sent; the op words its own refusals for a destination it
// doesn't know and for files it cannot use.
struct Asked {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::makeVideo;
    std::optional<std::string> destination;
    std::optional<std::string> music;
    std::optional<std::string> folder;
    std::optional<std::string> logo;
    std::optional<ostrel::json::Value> logoFromRecording;  // read by LogoCut, in its words
    std::optional<std::string> headline;
    std::optional<std::string> appName;
    std::optional<std::string> button;
    static const AgentArgs::Fields<Asked>& fields();
};

// The op's reply keys; refuses, before anything changes, a bad destination,
// a busy window, and music, folder or logo it cannot use.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

// A make runs on the window's model now: another make or a polish there waits its turn.
bool making(const AppModel& model);
// The phase the make on `model` has reached; none before its first or with no make there.
std::optional<std::string> phase(const AppModel& model);

}  // namespace MakeOp
}  // namespace nimbalo
