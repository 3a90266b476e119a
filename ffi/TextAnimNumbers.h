#pragma once
#include <cstdint>

#include "OstrelBindings/OverlayLayer.h"

namespace ffi {

// The engine's number for a text animation: 0 none, 1-20 whole-layer,
// 21-33 by letter, 34-35 by word, 36-40 by line. Throws Fault for a value
// that is not a case; `argument` names it.
uint8_t engine_anim_number(ostrel::TextAnim anim, const char* argument = "textAnim");

}  // namespace ffi
