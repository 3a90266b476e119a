#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "engine/keyfont/Filled.h"
#include "engine/keyfont/Font.h"
#include "engine/keyfont/FontConfig.h"
#include "engine/keyfont/StrokeFont.h"
#include "engine/keyfont/SystemFont.h"
#include "AliasTable.h"

namespace filled_test {

using namespace engine::keyfont;

namespace {

struct Bounds {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
};

// Area of the fill; every triangle must face +z and index a vertex.
double area(const Filled& f) {
    EXPECT_EQ(f.indices.size() % 3, 0u);
    double sum = 0;
    for (size_t i = 0; i + 2 < f.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) EXPECT_LT(f.indices[i + k], f.vertices.size());
        const Point &a = f.vertices[f.indices[i]], &b = f.vertices[f.indices[i + 1]], &c = f.vertices[f.indices[i + 2]];
        const double t = 0.5 * ((double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(b[1]) - a[1]) * (double(c[0]) - a[0]));
        EXPECT_GE(t, 0.0);
        sum += t;
    }
    return sum;
}

// Bounds of the vertices that triangles use.
Bounds bounds(const Filled& f) {
    Bounds b;
    for (uint32_t i : f.indices) {
        const Point& p = f.vertices[i];
        b.x0 = std::fmin(b.x0, p[0]), b.x1 = std::fmax(b.x1, p[0]);
        b.y0 = std::fmin(b.y0, p[1]), b.y1 = std::fmax(b.y1, p[1]);
    }
    return b;
}

// An empty configuration: a machine with no fonts at all.
FontConfigRef no_fonts() {
    FontConfigRef config(FcConfigCreate());
    FcConfigBuildFonts(config.get());
    return config;
}

const SystemFont* system_font() { return system::font() ? &*system::font() : nullptr; }

}  // namespace

TEST(KeyFonts, ListHoldsTheTextFontThenTheSymbolFont) {
    const std::vector<Font>& list = fonts();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].draws());
    std::optional<Face> text = list[0].face(), symbols = list[1].face();
    ASSERT_TRUE(text && symbols);
    EXPECT_EQ(text->family(), "Inter");
    EXPECT_EQ(symbols->family(), "DejaVu Sans");
    // The medium text face: a static file chosen by weight, so no axis is set.
    EXPECT_EQ(list[0].file.filename(), "Inter-Medium.otf");
    EXPECT_FALSE(list[0].weight);
}

TEST(KeyFonts, BuiltOnceUnderConcurrentFirstUse) {
    std::vector<const void*> lists(8), systems(8), bolds(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            lists[i] = &fonts();
            systems[i] = &system::font();
            bolds[i] = &system::bold();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::set(lists.begin(), lists.end()).size(), 1u);
    EXPECT_EQ(std::set(systems.begin(), systems.end()).size(), 1u);
    EXPECT_EQ(std::set(bolds.begin(), bolds.end()).size(), 1u);
    EXPECT_EQ(lists[0], &fonts());
}

TEST(KeyFonts, FontsThatDoNotParseOrDraw) {
    const Font garbage{std::make_shared<Bytes>(Bytes(64, 0x5A)), std::nullopt, 0, {}};
    EXPECT_FALSE(garbage.face());
    EXPECT_FALSE(garbage.draws());
    const Font empty{std::make_shared<Bytes>(), std::nullopt, 0, {}};
    EXPECT_FALSE(empty.draws());
    // A face index past the file's faces does not parse.
    Font beyond = fonts()[0];
    beyond.index = 7;
    EXPECT_FALSE(beyond.draws());
    // A weight on a face without a weight axis changes nothing.
    Font weighted = fonts()[0];
    weighted.weight = 900.0f;
    EXPECT_TRUE(weighted.draws());
    // Only the fonts that parse are kept, in order.
    const std::vector<Font> mixed = {garbage, fonts()[1], empty, fonts()[0]};
    std::vector<Face> parsed = faces(mixed);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].family(), "DejaVu Sans");
    EXPECT_EQ(parsed[1].family(), "Inter");
}

TEST(KeyFonts, SystemFontsAtTwoWeights) {
    const std::optional<SystemFont>& regular = system::font();
    const std::optional<SystemFont>& bold = system::bold();
    ASSERT_TRUE(regular && bold);
    EXPECT_EQ(regular->family(), "Inter");
    EXPECT_GT(regular->cap_height(), 0.0f);
    // The heavier face has thicker stems: more ink for the same letter.
    std::optional<Outline> r = regular->set("I"), b = bold->set("I");
    ASSERT_TRUE(r && b);
    std::optional<Filled> rf = tessellate(*r), bf = tessellate(*b);
    ASSERT_TRUE(rf && bf);
    EXPECT_GT(area(*bf), area(*rf) * 1.2);
    // A character the face lacks stops the whole text.
    EXPECT_FALSE(regular->set("I\u265E"));
}

TEST(KeyFonts, FilledCapitalIsOneCapHeightTall) {
    for (const char* text : {"A", "H"}) {
        SCOPED_TRACE(text);
        std::optional<Filled> f = filled(text);
        ASSERT_TRUE(f);
        ASSERT_FALSE(f->indices.empty());
        EXPECT_GT(area(*f), 0.1);
        const Bounds b = bounds(*f);
        EXPECT_NEAR(b.y0, 0.0f, 0.02f);
        EXPECT_NEAR(b.y1, 1.0f, 0.02f);
        EXPECT_GE(b.x0, -0.05f);
        EXPECT_LE(b.x1, f->width + 0.05f);
        EXPECT_GT(f->width, 0.4f);
        EXPECT_LT(f->width, 1.2f);
    }
}

TEST(KeyFonts, WidthIsTheSumOfAdvancesAndTextRunsRight) {
    std::optional<Filled> one = filled("A"), two = filled("AA"), spaced = filled("A A");
    ASSERT_TRUE(one && two && spaced);
    EXPECT_NEAR(two->width, 2 * one->width, 1e-5);
    EXPECT_NEAR(area(*two), 2 * area(*one), 1e-4);
    EXPECT_GT(spaced->width, two->width);  // the space advances the pen and draws nothing
    EXPECT_NEAR(area(*spaced), area(*two), 1e-4);
    EXPECT_GT(bounds(*spaced).x1, bounds(*two).x1);
}

TEST(KeyFonts, EmptyTextGivesNoTriangles) {
    std::optional<Filled> f = filled("");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->indices.empty());
    EXPECT_EQ(f->width, 0.0f);
}

TEST(KeyFonts, CharacterInNoFontGivesNothing) {
    const char32_t nowhere = 0x10FFFD;  // private use, plane 16
    for (const Face& f : faces(fonts())) ASSERT_EQ(f.glyph(nowhere), 0u);
    EXPECT_FALSE(filled("A\xF4\x8F\xBF\xBD"));
    EXPECT_FALSE(filled("\xF4\x8F\xBF\xBD"));
}

TEST(KeyFonts, SymbolOnlyTextComesWholeFromTheList) {
    // The chess knight is in the symbol font but not in the interface font.
    const char* text = "A\u265E";
    const SystemFont* sys = system_font();
    ASSERT_NE(sys, nullptr);
    ASSERT_FALSE(sys->set(text));
    std::optional<Filled> with_system = filled(text, sys, fonts());
    std::optional<Filled> list_only = filled(text, nullptr, fonts());
    ASSERT_TRUE(with_system && list_only);
    EXPECT_EQ(*with_system, *list_only);
    EXPECT_EQ(filled(text), with_system);
    // The "A" is the list's text face, not the interface face.
    std::optional<Filled> list_a = filled("A", nullptr, fonts());
    ASSERT_TRUE(list_a);
    EXPECT_GT(list_only->width, list_a->width);
    EXPECT_NE(*list_a, *filled("A"));
}

TEST(KeyFonts, ListScalesEveryFaceToTheFirstFacesCapHeight) {
    // With the symbol font alone its capital height sets the scale, or 0.7 em
    // when its OS/2 table gives none.
    const std::vector<Font> symbols_only = {fonts()[1]};
    std::optional<Face> face = fonts()[1].face();
    ASSERT_TRUE(face);
    const float h0 = face->os2_cap_height().value_or(0.7f * face->units_per_em());
    const std::optional<float> top = face->top(face->glyph(U'H'));
    ASSERT_TRUE(top);
    std::optional<Filled> h = filled("H", nullptr, symbols_only);
    ASSERT_TRUE(h);
    EXPECT_NEAR(bounds(*h).y1, *top / h0, 1e-4);
    // Characters the first face lacks come from the next face at its em size.
    std::optional<Filled> mixed = filled("H\u265E", nullptr, fonts());
    std::optional<Filled> knight = filled("\u265E", nullptr, fonts());
    std::optional<Filled> text_h = filled("H", nullptr, fonts());
    ASSERT_TRUE(mixed && knight && text_h);
    EXPECT_NEAR(mixed->width, text_h->width + knight->width, 1e-5);
}

TEST(KeyFonts, NoFontsMeansNoFilledLetteringButLinesStillDraw) {
    FontConfigRef none = no_fonts();
    EXPECT_TRUE(build_fonts(none.get()).empty());
    EXPECT_FALSE(system::make(none.get(), 440));
    EXPECT_FALSE(filled("esc", nullptr, {}));
    const Lines strokes = line("esc");
    EXPECT_FALSE(strokes.polylines.empty());
    EXPECT_GT(strokes.width, 0.0f);
}

TEST(KeyFonts, SameResultOnEveryThread) {
    const std::optional<Filled> reference = filled("command \u2318");
    ASSERT_TRUE(reference);
    std::vector<std::thread> threads;
    std::vector<int> mismatches(6, 0);
    for (int i = 0; i < 6; ++i)
        threads.emplace_back([&, i] {
            for (int k = 0; k < 20; ++k) {
                if (filled("command \u2318") != reference) ++mismatches[i];
                if (!filled("A\u265E", nullptr, fonts())) ++mismatches[i];
            }
        });
    for (auto& t : threads) t.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

}  // namespace filled_test
