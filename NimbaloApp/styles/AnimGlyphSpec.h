#pragma once
// How the picker's small samples imitate each text animation without the
// render engine: a fixed description per animation, the sample pieces it
// moves, and where each piece stands at a moment of the loop. Plain maths;
// the glyph widgets paint what it gives.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/records/InterfaceTypes.h"

namespace nimbalo {

struct AnimGlyphSpec {
    // How the sample text is cut into pieces that move one after the other.
    enum class Unit : uint8_t { whole, letters, words, lines };
    enum class Emphasis : uint8_t { pulse, wobble };

    Unit unit = Unit::whole;
    double dx = 0;  // points, to the right
    double dy = 0;  // points, downwards
    double scale = 1;
    double scaleX = 1;
    double rotate = 0;  // degrees, clockwise
    double flip = 0;    // degrees about the horizontal axis
    double blur = 0;    // points
    bool fades = true;
    bool springs = false;
    double scatter = 0;
    double spread = 0;
    bool alternates = false;
    bool instant = false;
    std::optional<Emphasis> emphasis;

    static AnimGlyphSpec of(ostrel::TextAnim anim);

    bool operator==(const AnimGlyphSpec&) const = default;
};

// One piece of the sample at a moment: where it stands relative to its rest.
struct GlyphPiece {
    std::string text;
    double scaleX = 1;  // the whole horizontal scale
    double scaleY = 1;
    double rotate = 0;  // degrees
    double flip = 0;    // degrees about the horizontal axis
    double blur = 0;    // points
    double x = 0;       // offset in points
    double y = 0;
    double opacity = 1;

    bool operator==(const GlyphPiece&) const = default;
};

namespace AnimGlyph {

inline constexpr double loopSeconds = 1.8;  // the animation and its held end
inline constexpr double playSeconds = 1.1;  // the animated part of a loop

// The sample pieces of a unit, in reading order.
std::vector<std::string> sample(AnimGlyphSpec::Unit unit);
// The unit's point size; lines are smaller to fit two.
double fontSize(AnimGlyphSpec::Unit unit);
// The pieces are a column (lines) rather than a row.
bool stacked(AnimGlyphSpec::Unit unit);
// Spacing between pieces in points.
double spacing(AnimGlyphSpec::Unit unit);

// The progress 0...1 shown `elapsed` seconds into a loop that repeats.
double progress(double elapsed);

// Piece `index` of `count` at loop progress `p`.
GlyphPiece piece(const std::string& text, int index, int count, const AnimGlyphSpec& spec, double p);
// The whole sample of an animation at progress `p`.
std::vector<GlyphPiece> pieces(const AnimGlyphSpec& spec, double p);

}  // namespace AnimGlyph

}  // namespace nimbalo
