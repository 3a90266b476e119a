#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/keyfont/StrokeFont.h"

namespace stroke_font_test {

using engine::keyfont::Lines;
using engine::keyfont::line;
using engine::keyfont::Point;
using engine::keyfont::stroke_glyph;

namespace {

using Polyline = std::vector<Point>;

float min_x(const Lines& l) {
    float m = INFINITY;
    for (const auto& p : l.polylines)
        for (const Point& q : p) m = std::fmin(m, q[0]);
    return m;
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) s += char(c);
    else if (c < 0x800) s += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    else s += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    return s;
}

}  // namespace

TEST(StrokeFont, PlacesCharactersWithSpacing) {
    struct Case {
        const char* text;
        float first_x_of_last;  // where the last character's strokes start
        float width;
    };
    const Case cases[] = {
        {"AB", 5.3f, 9.3f},
        {" A", 3.5f, 7.5f},
        {"A", 0.0f, 4.0f},
        {"ii", 2.3f + 0.5f, 3.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Lines all = line(c.text);
        const std::string last(c.text + std::string(c.text).size() - 1);
        const Lines alone = line(last);
        EXPECT_FLOAT_EQ(all.width, c.width);
        // The last character's strokes are its own glyph moved right.
        const size_t n = alone.polylines.size();
        ASSERT_GE(all.polylines.size(), n);
        Lines tail;
        tail.polylines.assign(all.polylines.end() - n, all.polylines.end());
        EXPECT_NEAR(min_x(tail), c.first_x_of_last, 1e-5);
    }
}

TEST(StrokeFont, EmptyTextAndUnknownCharacters) {
    EXPECT_EQ(line(""), Lines{});
    // é, a tab and a supplementary character have no glyph: only the spacing remains.
    const Lines l = line("A\xC3\xA9\t\xF4\x8F\xBF\xBD" "B");
    EXPECT_FLOAT_EQ(l.width, 4.0f + 1.3f + 1.3f + 1.3f + 1.3f + 4.0f);
    EXPECT_EQ(l.polylines.size(), line("A").polylines.size() + line("B").polylines.size());
    // Malformed UTF-8 becomes one glyphless character and layout goes on.
    const Lines bad = line("A\xFF" "B");
    EXPECT_FLOAT_EQ(bad.width, 4.0f + 1.3f + 1.3f + 4.0f);
}

TEST(StrokeFont, ZeroAndCapitalOShareTheRoundedBox) {
    const Polyline box = {{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}};
    const Lines l = line("0O");
    ASSERT_EQ(l.polylines.size(), 2u);
    EXPECT_EQ(l.polylines[0], box);
    Polyline moved = box;
    for (Point& p : moved) p[0] += 5.3f;
    ASSERT_EQ(l.polylines[1].size(), box.size());
    for (size_t i = 0; i < box.size(); ++i) {
        EXPECT_FLOAT_EQ(l.polylines[1][i][0], moved[i][0]);
        EXPECT_FLOAT_EQ(l.polylines[1][i][1], moved[i][1]);
    }
}

TEST(StrokeFont, GlyphsGivenExactly) {
    struct Case {
        char32_t c;
        std::vector<Polyline> strokes;
    };
    const Case cases[] = {
        {U'A', {{{0, 0}, {2, 6}, {4, 0}}, {{1, 3}, {3, 3}}}},
        {U'1', {{{1, 5}, {2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
        {U'a', {{{3, 4}, {3, 0}}, {{3, 3}, {2, 4}, {1, 4}, {0, 3}, {0, 1}, {1, 0}, {2, 0}, {3, 1}}}},
        {U'\u25B2', {{{1.5f, 4}, {0, 1.5f}, {3, 1.5f}, {1.5f, 4}}}},
        {U'\uE00E', {{{0.5f, 5.3f}, {0.5f, 5.3f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        const auto* g = stroke_glyph(c.c);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->strokes, c.strokes);
    }
}

TEST(StrokeFont, CircleIsTenPiecesOfRadiusTwo) {
    const auto* g = stroke_glyph(U'\u25CB');
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->strokes.size(), 1u);
    const Polyline& c = g->strokes[0];
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c.front(), c.back());
    for (const Point& p : c) EXPECT_NEAR(std::hypot(p[0] - 2.0f, p[1] - 4.0f), 2.0f, 1e-5);
}

TEST(StrokeFont, AdvancesFollowTheTable) {
    struct Row {
        float advance;
        std::u32string chars;
    };
    const Row rows[] = {
        {1.0f, U"!',.:;`il|\uE00E"},
        {1.2f, U"\"()"},
        {1.5f, U"j"},
        {1.6f, U"[]"},
        {2.0f, U"{}"},
        {2.2f, U" "},
        {2.4f, U"^r"},
        {2.5f, U"-~ft\u25B6\u25C0"},
        {3.0f, U"*+/<=>\\abcdeghkmnopqsuvwxyz\u25B2\u25BC"},
        {3.2f, U"\uE00B"},
        {3.4f, U"?"},
        {3.5f, U"_"},
        {3.6f, U"\uE008"},
        {4.0f, U"#$%&@0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\u25CB\uE001\uE002\uE003\uE004\uE005\uE006"
               U"\uE007\uE009\uE00A\uE00C\uE00D"},
    };
    size_t listed = 0;
    for (const Row& r : rows) {
        for (char32_t c : r.chars) {
            SCOPED_TRACE(static_cast<uint32_t>(c));
            const auto* g = stroke_glyph(c);
            ASSERT_NE(g, nullptr);
            EXPECT_FLOAT_EQ(g->advance, r.advance);
            ++listed;
        }
    }
    // Printable ASCII, five shapes and fourteen icons; nothing else has a glyph.
    EXPECT_EQ(listed, 95u + 5u + 14u);
    for (char32_t c : {U'\t', U'\x7F', U'\u00E9', U'\uE000', U'\uE00F', U'\u2318'}) EXPECT_EQ(stroke_glyph(c), nullptr);
}

TEST(StrokeFont, GlyphsStayWithinTheirMetrics) {
    std::u32string all;
    for (char32_t c = 0x21; c <= 0x7E; ++c) all += c;
    all += U"\u25B2\u25B6\u25BC\u25C0\u25CB";
    for (char32_t c = 0xE001; c <= 0xE00E; ++c) all += c;
    for (char32_t c : all) {
        SCOPED_TRACE(static_cast<uint32_t>(c));
        const auto* g = stroke_glyph(c);
        ASSERT_NE(g, nullptr);
        ASSERT_FALSE(g->strokes.empty());
        for (const Polyline& p : g->strokes) {
            EXPECT_GE(p.size(), 2u);
            for (const Point& q : p) {
                EXPECT_GE(q[0], -1e-4f);
                EXPECT_LE(q[0], g->advance + 1e-4f);
                EXPECT_GE(q[1], -2.0f);
                EXPECT_LE(q[1], 6.6f + 1e-4f);
            }
        }
    }
    // Capitals and digits reach the cap height 6 and the baseline.
    for (char32_t c : std::u32string(U"EHT0123456789")) {
        float lo = INFINITY, hi = -INFINITY;
        for (const Polyline& p : stroke_glyph(c)->strokes)
            for (const Point& q : p) lo = std::fmin(lo, q[1]), hi = std::fmax(hi, q[1]);
        EXPECT_FLOAT_EQ(lo, 0.0f) << utf8(c);
        EXPECT_FLOAT_EQ(hi, 6.0f) << utf8(c);
    }
}

}  // namespace stroke_font_test
