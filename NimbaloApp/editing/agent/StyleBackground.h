#pragma once
// The style keys of what surrounds the device: the background mode and its
// two colours, the glow, the scene camera, the studio light, the vignette,
// the lens blur and its focus, and the background's effects (motion, grain,
// gradient, blur, dim, blend). Pure readers from a request's arguments to
// queued changes; a bad value refuses before anything changes.
#include <string_view>
#include <vector>

#include "NimbaloApp/editing/agent/StyleChanges.h"
#include "OstrelKit/platform/Json.h"

namespace nimbalo::StyleBackground {

// An angle wrapped into -180 (included) ... 180 (excluded), in single
// precision; a value that is not finite in single precision gives 0.
float wrappedDegrees(double degrees);

// Queues the background, glow, camera, studio light, vignette and lens blur
// keys, in that order.
void read(const ostrel::json::Value& args, StyleChanges& out);

// Queues the background effect keys as one change.
void readEffects(const ostrel::json::Value& args, StyleChanges& out);

// The set_style members these readers' fields read.
std::vector<std::string_view> fieldKeys();

}  // namespace nimbalo::StyleBackground
