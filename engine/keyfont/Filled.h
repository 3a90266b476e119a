#pragma once
// Filled lettering: a text outlined from real fonts and filled into
// triangles, in cap-height units (baseline y = 0, capitals 1 high).
#include <optional>
#include <span>
#include <string_view>

#include "engine/keyfont/Font.h"
#include "engine/keyfont/Outline.h"
#include "engine/keyfont/SystemFont.h"

namespace engine::keyfont {

// The text in the system font when it draws every character, else from the
// font list, each character from the first font that has it. None when some
// character is in no font, no font parses, or the fill fails; callers then
// letter with the stroke font.
std::optional<Filled> filled(std::string_view text);

// The same from given fonts (no system font when `system` is null).
std::optional<Filled> filled(std::string_view text, const SystemFont* system, std::span<const Font> list);

}  // namespace engine::keyfont
