#pragma once
// The agent's storyboard: a whole video planned from a list of shots and made
// as one undo step named "Storyboard" (the cut, the in and out points, the
// titles, the end card, the director's camera from the plan, the titles'
// repair), then reviewed and told shot by shot.
#include <string>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

struct Features;

namespace BoardOp {

// The op's reply keys; refuses before anything changes.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

}  // namespace BoardOp
}  // namespace nimbalo
