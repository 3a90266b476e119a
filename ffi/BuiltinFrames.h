#pragma once
#include <vector>

#include "OstrelBindings/BuiltinFrame.h"

namespace ffi {

// Every built-in frame in catalogue order, each turning device's landscape
// entry right after its portrait one.
std::vector<ostrel::BuiltinFrame> builtin_frames();

}  // namespace ffi
