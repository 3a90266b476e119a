#include "NimbaloApp/styles/AnimGlyphSpec.h"

#include <cmath>
#include <numbers>

namespace nimbalo {
namespace {

using Unit = AnimGlyphSpec::Unit;

AnimGlyphSpec glyphSpec(Unit unit) {
    AnimGlyphSpec s;
    s.unit = unit;
    return s;
}

// Start offsets in points, taken by piece number modulo 4.
constexpr double kScatterX[] = {-10, 8, -6, 12};
constexpr double kScatterY[] = {6, -8, 10, -5};

}  // namespace

AnimGlyphSpec AnimGlyphSpec::of(ostrel::TextAnim anim) {
    using A = ostrel::TextAnim;
    AnimGlyphSpec s = glyphSpec(Unit::whole);
    switch (anim) {
    case A::none: s.fades = false; break;
    case A::fade: break;
    case A::rise: s.dy = 9; break;
    case A::descend: s.dy = -9; break;
    case A::pop: s.scale = 0.3; s.springs = true; break;
    case A::slide: s.dx = -18; break;
    case A::focus: s.scale = 1.15; s.blur = 4; break;
    case A::zoom: s.scale = 2.2; break;
    case A::settle: s.dy = -3; s.scale = 1.2; break;
    case A::squeeze: s.scaleX = 0.15; break;
    case A::drift: s.dx = -9; s.dy = 4; break;
    case A::swing: s.rotate = -30; break;
    case A::streak: s.dx = -26; s.blur = 3; break;
    case A::reveal: s.dx = -6; break;
    case A::typewriter: s.unit = Unit::letters; s.instant = true; break;
    case A::cascade: s.unit = Unit::letters; s.dy = -6; break;
    case A::dissolve: s.unit = Unit::letters; s.blur = 3; break;
    case A::ascend: s.unit = Unit::letters; s.dy = 8; break;
    case A::wave: s.unit = Unit::letters; s.dy = 7; s.springs = true; break;
    case A::tracking: s.unit = Unit::letters; s.spread = 7; break;
    case A::gather: s.unit = Unit::letters; s.scatter = 1; break;
    case A::words: s.unit = Unit::words; s.dy = 7; break;
    case A::popWords: s.unit = Unit::words; s.scale = 0.3; s.springs = true; break;
    case A::stack: s.unit = Unit::lines; s.dy = 8; break;
    case A::fadeLines: s.unit = Unit::lines; break;
    case A::slideLines: s.unit = Unit::lines; s.dx = -14; break;
    case A::dropLines: s.unit = Unit::lines; s.dy = -10; break;
    case A::weave: s.unit = Unit::lines; s.dx = 14; s.alternates = true; break;
    case A::slideRight: s.dx = 18; break;
    case A::bounce: s.dy = -12; s.springs = true; break;
    case A::punch: s.scale = 1.8; s.springs = true; break;
    case A::pulse: s.fades = false; s.emphasis = Emphasis::pulse; break;
    case A::wobble: s.fades = false; s.emphasis = Emphasis::wobble; break;
    case A::flip: s.unit = Unit::letters; s.flip = 90; break;
    case A::tumble: s.unit = Unit::letters; s.scale = 0.4; s.rotate = 180; break;
    case A::twirl: s.unit = Unit::letters; s.rotate = 360; break;
    case A::shuffle: s.unit = Unit::letters; s.dx = -8; s.alternates = true; break;
    case A::scatter: s.unit = Unit::letters; s.scatter = 1.7; break;
    case A::rain: s.unit = Unit::letters; s.dy = -12; break;
    case A::orbit: s.dx = 10; s.rotate = 120; break;
    case A::swoop: s.dx = -14; s.dy = 10; s.rotate = -12; break;
    }
    return s;
}

namespace AnimGlyph {

std::vector<std::string> sample(Unit unit) {
    switch (unit) {
    case Unit::whole: return {"Aa"};
    case Unit::letters: return {"A", "b", "c", "d"};
    case Unit::words: return {"Hi", "there"};
    case Unit::lines: return {"Hello", "there"};
    }
    return {"Aa"};
}

double fontSize(Unit unit) { return unit == Unit::lines ? 11 : 15; }
bool stacked(Unit unit) { return unit == Unit::lines; }
double spacing(Unit unit) { return unit == Unit::words ? 3 : 0; }

double progress(double elapsed) {
    const double t = std::fmod(elapsed, loopSeconds);
    if (!(t >= 0)) return 0;  // before the start, or not a number
    return std::fmin(t / playSeconds, 1.0);
}

GlyphPiece piece(const std::string& text, int index, int count, const AnimGlyphSpec& spec, double p) {
    using std::numbers::pi;
    double e = count < 2 ? p : (p - 0.45 * index / double(count - 1)) / 0.55;
    if (!(e > 0)) e = 0;  // a negative value or not a number
    e = std::fmin(e, 1.0);
    const double f = spec.springs ? 1 + 2.7 * std::pow(e - 1, 3) + 1.7 * std::pow(e - 1, 2)
                                  : 1 - std::pow(1 - e, 3);
    const double h = 1 - f;

    GlyphPiece out;
    out.text = text;
    double s = 1 + h * (spec.scale - 1);
    if (spec.emphasis == AnimGlyphSpec::Emphasis::pulse) s = 1 + 0.18 * std::sin(pi * p);
    out.scaleX = s * (1 + h * (spec.scaleX - 1));
    out.scaleY = s;
    out.rotate = h * spec.rotate;
    if (spec.emphasis == AnimGlyphSpec::Emphasis::wobble) out.rotate = 9 * std::sin(4 * pi * p) * (1 - p);
    out.flip = h * spec.flip;
    out.blur = h * spec.blur;
    if (!spec.emphasis) {
        const double sign = spec.alternates && index % 2 == 1 ? -1 : 1;
        const int k = index % 4;
        const double x = spec.dx * sign + kScatterX[k] * spec.scatter + (index - (count - 1) / 2.0) * spec.spread;
        const double y = kScatterY[k] * spec.scatter + spec.dy;
        out.x = h * x;
        out.y = h * y;
    }
    if (spec.instant) out.opacity = e > 0 ? 1 : 0;
    else if (spec.fades) out.opacity = std::fmin(1.6 * e, 1.0);
    return out;
}

std::vector<GlyphPiece> pieces(const AnimGlyphSpec& spec, double p) {
    const auto texts = sample(spec.unit);
    std::vector<GlyphPiece> out;
    for (size_t i = 0; i < texts.size(); ++i) out.push_back(piece(texts[i], int(i), int(texts.size()), spec, p));
    return out;
}

}  // namespace AnimGlyph

}  // namespace nimbalo
