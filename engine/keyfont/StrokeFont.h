#pragma once
// Line lettering from a small built-in stroke font: printable ASCII, a few
// arrowheads and a circle, and the key icons of the private-use range
// U+E001 to U+E00E. Glyph units: baseline y = 0, capitals and digits 6 high,
// lower-case x-height 4, descenders to -2, brackets from -0.6 to 6.6.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/keyfont/Outline.h"

namespace engine::keyfont {

inline constexpr float kStrokeSpacing = 1.3f;  // between one character's end and the next

struct Lines {
    std::vector<std::vector<Point>> polylines;
    float width = 0.0f;  // end of the last character; 0 for an empty text
    bool operator==(const Lines&) const = default;
};

struct StrokeGlyph {
    float advance = 0.0f;
    std::vector<std::vector<Point>> strokes;
};

// The glyph of a character; null when the stroke font has none.
const StrokeGlyph* stroke_glyph(char32_t c);

// Lays the text out glyph after glyph. Never fails: a character without a
// glyph draws nothing and adds only the spacing.
Lines line(std::string_view text);

}  // namespace engine::keyfont
