#pragma once
// The agent's "make it for me": finished videos for one destination, the
// whole make-video run as one undo step named "Make It for Me", answered with
// what was done, the files and what is left to check. The files stay when
// the step is undone.
#include <optional>
#include <string>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace MakeOp {

// The op's reply keys; refuses, before anything changes, a bad destination,
// a busy window, and music, folder or logo it cannot use.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

// A make runs on the window's model now: another make or a polish there waits its turn.
bool making(const AppModel& model);
// The phase the make on `model` has reached; none before its first or with no make there.
std::optional<std::string> phase(const AppModel& model);

}  // namespace MakeOp
}  // namespace nimbalo
