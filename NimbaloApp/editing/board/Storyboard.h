#pragma once
// A storyboard made on the window: the cut from its shots, the camera from
// their framings and, where shots have words, titles over the clips they
// became, with the end card when the plan has one.
#include <optional>
#include <string>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/agent/StoryboardPlan.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

struct Features;

namespace Storyboard {

// The board as one form: refused, before anything changes, while the Video
// or the Camera row is locked, or the Titles row where a shot has words.
ostrel::Task<EditStatus> build(Features& window, StoryboardPlan::Plan plan, std::optional<std::string> endCard);

}  // namespace Storyboard
}  // namespace nimbalo
