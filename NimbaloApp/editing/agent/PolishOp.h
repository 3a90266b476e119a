#pragma once
// The agent's polish of the whole video: the window's Refine Current Video
// run as one undo step named "Polish Whole Video", then what it did and what
// the review still finds.
#include <string>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

struct Features;

namespace PolishOp {

// The op's reply keys; BUSY when the command could not run (taps still being
// found, a polish or a make already running).
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

}  // namespace PolishOp
}  // namespace nimbalo
