// The printed wordmark on the back of the galaxy size, lettered from the
// system's fonts one character at a time.
#include <cmath>
#include <string_view>

#include "engine/geometry/Android.h"
#include "engine/keyfont/Filled.h"
#include "engine/keyfont/StrokeFont.h"
#include "engine/keyfont/Utf8.h"

namespace engine::hardware {

namespace {

// The word with its A drawn as a Greek capital lambda, and the plain word.
constexpr std::string_view STYLED[] = {"S", "\u039B", "M", "S", "U", "N", "G"};
constexpr std::string_view PLAIN[] = {"S", "A", "M", "S", "U", "N", "G"};

// Stroke lettering is 6 units to the cap height; strokes are widened into
// bars this wide (in cap heights) so the print has an area.
constexpr float STROKE_UNITS = 6.0f;
constexpr float STROKE_WIDTH = 0.11f;

void bar(keyfont::Filled& out, keyfont::Point a, keyfont::Point b) {
    const float r = STROKE_WIDTH / 2.0f;
    float dx = b[0] - a[0], dy = b[1] - a[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 1e-6f) {
        dx /= len;
        dy /= len;
    } else {
        dx = 1;
        dy = 0;
    }
    // Square caps: each end is carried on by half the width so joints close.
    const float ax = a[0] - dx * r, ay = a[1] - dy * r, bx = b[0] + dx * r, by = b[1] + dy * r;
    const float nx = -dy * r, ny = dx * r;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({ax - nx, ay - ny});
    out.vertices.push_back({bx - nx, by - ny});
    out.vertices.push_back({bx + nx, by + ny});
    out.vertices.push_back({ax + nx, ay + ny});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The stroke font's glyph widened into bars, in cap-height units.
std::optional<keyfont::Filled> stroked(char32_t c) {
    const keyfont::StrokeGlyph* g = keyfont::stroke_glyph(c);
    if (!g || g->strokes.empty()) return std::nullopt;
    keyfont::Filled out;
    out.width = g->advance / STROKE_UNITS;
    for (const auto& line : g->strokes) {
        auto at = [](keyfont::Point p) { return keyfont::Point{p[0] / STROKE_UNITS, p[1] / STROKE_UNITS}; };
        if (line.size() == 1) bar(out, at(line[0]), at(line[0]));
        for (size_t i = 0; i + 1 < line.size(); ++i) bar(out, at(line[i]), at(line[i + 1]));
    }
    return out;
}

std::optional<keyfont::Filled> glyph_of(std::string_view ch, const keyfont::SystemFont* bold,
                                        const keyfont::SystemFont* regular, std::span<const keyfont::Font> fonts) {
    if (bold) {
        if (auto outline = bold->set(ch)) {
            if (auto filled = keyfont::tessellate(*outline)) return filled;
        }
    }
    if (auto filled = keyfont::filled(ch, regular, fonts)) return filled;
    const std::u32string cps = keyfont::decode_utf8(ch);
    return cps.size() == 1 ? stroked(cps[0]) : std::nullopt;
}

}  // namespace

Wordmark make_wordmark(const keyfont::SystemFont* bold, const keyfont::SystemFont* regular,
                       std::span<const keyfont::Font> fonts) {
    auto letter = [&](std::span<const std::string_view> chars, bool all_or_nothing) -> std::optional<Wordmark> {
        Wordmark w;
        for (std::string_view ch : chars) {
            w.text += ch;
            if (auto g = glyph_of(ch, bold, regular, fonts)) w.glyphs.push_back(std::move(*g));
            else if (all_or_nothing) return std::nullopt;
        }
        return w;
    };
    if (auto styled = letter(STYLED, true)) return std::move(*styled);
    return *letter(PLAIN, false);
}

const Wordmark& wordmark() {
    static const Wordmark word = [] {
        const auto& bold = keyfont::system::bold();
        const auto& regular = keyfont::system::font();
        return make_wordmark(bold ? &*bold : nullptr, regular ? &*regular : nullptr, keyfont::fonts());
    }();
    return word;
}

void draw_wordmark(Builder& b, const Wordmark& word, float mm, const Finish& back) {
    const size_t n = word.glyphs.size();
    if (n == 0) return;
    const float h = 3.5f * mm, stretch = 1.2f * h;
    float advances = 0;
    for (const keyfont::Filled& g : word.glyphs) advances += g.width;
    // One glyph has no gaps to spread.
    const float gap = n > 1 ? std::fmax((23.8f * mm - stretch * advances) / static_cast<float>(n - 1), 0.0f) : 0.0f;
    const float start = -(stretch * advances + static_cast<float>(n - 1) * gap) / 2.0f;
    const float baseline = -0.63f - h / 2.0f;

    const float o = 0.07f * mm;
    const Finish shadow{0, 0.5f, 3, back.color * 0.35f, 0};
    Finish print = back;
    const Vec3 c = back.color * 1.12f + Vec3{0.002f, 0.002f, 0.002f};
    print.color = {std::fmin(c.x, 1.0f), std::fmin(c.y, 1.0f), std::fmin(c.z, 1.0f)};
    struct Copy {
        float dx, dy, dz;
        const Finish* f;
    };
    const Copy copies[] = {{o, 0, 0.00105f, &shadow}, {-o, 0, 0.00105f, &shadow}, {0, o, 0.00105f, &shadow},
                           {0, -o, 0.00105f, &shadow}, {0, 0, 0.0014f, &print}};
    for (const Copy& cp : copies) {
        float pen = start;
        for (const keyfont::Filled& g : word.glyphs) {
            const uint32_t base = mesh::next_index(b.mesh);
            for (const keyfont::Point& p : g.vertices)
                b.vert({pen + stretch * p[0] + cp.dx, baseline + h * p[1] + cp.dy, cp.dz}, {0, 0, 1}, *cp.f);
            for (size_t i = 0; i + 2 < g.indices.size(); i += 3)
                b.tri(base + g.indices[i], base + g.indices[i + 1], base + g.indices[i + 2]);
            pen += stretch * g.width + gap;
        }
    }
}

}  // namespace engine::hardware
