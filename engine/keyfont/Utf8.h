#pragma once
#include "engine/util/Utf8.h"

namespace engine::keyfont {

inline std::u32string decode_utf8(std::string_view text) { return utf8::decode(text); }

}  // namespace engine::keyfont
