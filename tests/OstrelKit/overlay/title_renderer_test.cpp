#include <gtest/gtest.h>

#include <QFont>
#include <QImage>

#include <algorithm>
#include <cmath>

#include "OstrelKit/overlay/TitleRenderer.h"
#include "support/GuiApp.h"

using namespace ostrel;

namespace {

class TitleRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

constexpr Size titleHd{1920, 1080};

Title plain(const std::string& text) {
    Title t;
    t.text = text;
    t.shadow = false;
    return t;
}

uint32_t alphaAt(const Picture& p, uint32_t x, uint32_t y) {
    return p.rgba[(size_t(y) * p.width + x) * 4 + 3];
}

bool premultiplied(const std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] > rgba[i + 3] || rgba[i + 1] > rgba[i + 3] || rgba[i + 2] > rgba[i + 3]) return false;
    return true;
}

// Rows that hold any covered pixel.
int inkHeight(const Picture& p) {
    int top = -1, bottom = -1;
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x)
            if (alphaAt(p, x, y) > 0) {
                if (top < 0) top = int(y);
                bottom = int(y);
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(TitleRendererTest, PicturesArePremultipliedRgbaWithClearCorners) {
    struct Case {
        const char* name;
        TitleBackground background;
        bool stroke, gradient, italic;
    };
    for (const Case& c : {Case{"plain", TitleBackground::none, false, false, false},
                          Case{"pill", TitleBackground::pill, false, false, false},
                          Case{"box", TitleBackground::box, true, false, true},
                          Case{"outline", TitleBackground::none, true, false, false},
                          Case{"gradient", TitleBackground::none, false, true, false}}) {
        SCOPED_TRACE(c.name);
        Title t = plain("Ship it\nfaster");
        t.background = c.background;
        t.stroke = c.stroke;
        t.gradient = c.gradient;
        t.italic = c.italic;
        auto p = TitleRenderer::picture(t, 1080, 0.9 * 1920);
        ASSERT_TRUE(p);
        const auto m = TitleRenderer::metrics(t, 1080, 0.9 * 1920);
        EXPECT_EQ(p->width, uint32_t(m.width()));
        EXPECT_EQ(p->height, uint32_t(m.height()));
        ASSERT_EQ(p->rgba.size(), size_t(p->width) * p->height * 4);
        EXPECT_TRUE(premultiplied(p->rgba));
        for (auto [x, y] : {std::pair{0u, 0u}, {p->width - 1, 0u}, {0u, p->height - 1}, {p->width - 1, p->height - 1}})
            EXPECT_EQ(alphaAt(*p, x, y), 0u);
        EXPECT_GT(inkHeight(*p), 0);
    }
}

TEST_F(TitleRendererTest, MarginAndPaddingFollowTheLook) {
    Title t = plain("Hello");
    auto m = TitleRenderer::metrics(t, 1000, 1800);
    EXPECT_NEAR(m.px, 75, 1e-4);
    EXPECT_DOUBLE_EQ(m.margin, 2);
    EXPECT_NEAR(m.padX, 0.08 * 75, 1e-4);
    EXPECT_NEAR(m.kern, 75 * -0.01, 1e-4);
    t.stroke = true;
    t.strokeWidth = 0.1f;
    EXPECT_NEAR(TitleRenderer::metrics(t, 1000, 1800).margin, 2 + 0.05 * 75, 1e-4);
    t.stroke = false;
    t.shadow = true;
    t.shadowBlur = 2;
    t.shadowY = 0.1f;
    EXPECT_NEAR(TitleRenderer::metrics(t, 1000, 1800).margin, 75 * (0.6 + 0.1), 1e-4);
    t.background = TitleBackground::pill;
    m = TitleRenderer::metrics(t, 1000, 1800);
    EXPECT_NEAR(m.padX, 0.55 * 75, 1e-4);
    EXPECT_NEAR(m.padY, 0.28 * 75, 1e-4);
}

TEST_F(TitleRendererTest, DoublingTheSizeDoublesTheTextAndPicture) {
    for (auto bg : {TitleBackground::none, TitleBackground::pill}) {
        Title t = plain("Sizing");
        t.background = bg;
        t.size = 0.05f;
        const auto small = TitleRenderer::picture(t, 1080, 1e6);
        t.size = 0.1f;
        const auto large = TitleRenderer::picture(t, 1080, 1e6);
        ASSERT_TRUE(small && large);
        // The 2-pixel margin does not scale; the rest does.
        EXPECT_NEAR(double(large->height) - 4, 2 * (double(small->height) - 4), 2);
        Title a = plain("Sizing"), b = plain("Sizing");
        a.size = 0.05f;
        b.size = 0.1f;
        EXPECT_NEAR(TitleRenderer::metrics(b, 1080, 1e6).textH, 2 * TitleRenderer::metrics(a, 1080, 1e6).textH, 2);
        if (bg == TitleBackground::none) {
            EXPECT_NEAR(inkHeight(*large), 2 * inkHeight(*small), 2);
        }
    }
}

TEST_F(TitleRendererTest, PicturesStayBelowTheSizeLimit) {
    struct Case {
        Size frame;
        double limit;
    };
    for (const Case& c : {Case{{1920, 1080}, 6480}, Case{{30, 30}, 256}, Case{{4000, 3000}, 16384}}) {
        const double shortSide = std::min(c.frame.width, c.frame.height);
        Title t = plain("W");
        // A font whose picture is just below and just above the limit.
        t.size = 1.0f;
        const auto unit = TitleRenderer::metrics(t, shortSide, 1e6);
        // Everything but the 2-pixel margins grows with the size.
        const double perSize = (unit.height() - 4) / shortSide;
        t.size = float((c.limit * 0.9 - 4) / (perSize * shortSide));
        const auto m = TitleRenderer::metrics(t, shortSide, 1e6);
        if (m.px <= TextPicture::maxFontSize) {
            auto p = TitleRenderer::picture(t, shortSide, 1e6);
            ASSERT_TRUE(p) << c.limit;
            EXPECT_LT(p->height, c.limit);
        }
        t.size = float((c.limit * 1.05 - 4) / (perSize * shortSide));
        EXPECT_FALSE(TitleRenderer::picture(t, shortSide, 1e6)) << c.limit;
    }
}

TEST_F(TitleRendererTest, PiecesTileThePictureLetterByLetter) {
    Title t = plain("ab cde");
    auto p = TitleRenderer::picture(t, 1080, 1e6, false, true);
    ASSERT_TRUE(p);
    const Size size{double(p->width), double(p->height)};
    auto pieces = TitleRenderer::pieces(t, 1080, 1e6, size);
    ASSERT_EQ(pieces.size(), 5u);
    const uint32_t words[] = {0, 0, 1, 1, 1};
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].letter, i);
        EXPECT_EQ(pieces[i].word, words[i]);
        EXPECT_EQ(pieces[i].line, 0u);
        EXPECT_FLOAT_EQ(pieces[i].y, 0);
        EXPECT_FLOAT_EQ(pieces[i].h, 1);
        if (i > 0) {
            EXPECT_NEAR(pieces[i].x, pieces[i - 1].x + pieces[i - 1].w, 1e-5);
        }
    }
    EXPECT_FLOAT_EQ(pieces.front().x, 0);
    EXPECT_NEAR(pieces.back().x + pieces.back().w, 1, 1e-5);

    t.text = "one\ntwo";
    p = TitleRenderer::picture(t, 1080, 1e6, false, true);
    pieces = TitleRenderer::pieces(t, 1080, 1e6, {double(p->width), double(p->height)});
    ASSERT_EQ(pieces.size(), 6u);
    double area = 0;
    for (const auto& q : pieces) area += double(q.w) * q.h;
    EXPECT_NEAR(area, 1, 1e-4);
    EXPECT_EQ(pieces[3].line, 1u);
    EXPECT_FLOAT_EQ(pieces[0].y, 0);
    EXPECT_NEAR(pieces[3].y + pieces[3].h, 1, 1e-5);
    EXPECT_NEAR(pieces[0].y + pieces[0].h, pieces[3].y, 1e-5);

    t.text = "   ";
    EXPECT_TRUE(TitleRenderer::pieces(t, 1080, 1e6, {100, 100}).empty());
}

TEST_F(TitleRendererTest, RightToLeftAndCombiningTextShapeAsClusters) {
    struct Case {
        const char* name;
        std::string text;
        size_t letters;
        bool rtl;
    };
    for (const Case& c : {Case{"arabic", "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", 5, true},  // مرحبا
                          Case{"hebrew", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", 4, true},          // שלום
                          Case{"combining", "e\xcc\x81" "a", 2, false}}) {                        // é a
        SCOPED_TRACE(c.name);
        Title t = plain(c.text);
        auto p = TitleRenderer::picture(t, 1080, 1e6, false, true);
        ASSERT_TRUE(p);
        EXPECT_GT(inkHeight(*p), 10);
        auto pieces = TitleRenderer::pieces(t, 1080, 1e6, {double(p->width), double(p->height)});
        ASSERT_EQ(pieces.size(), c.letters);
        // Pieces run left to right; the first letter of a right-to-left text
        // is the rightmost.
        const auto first = std::find_if(pieces.begin(), pieces.end(), [](auto& q) { return q.letter == 0; });
        EXPECT_EQ(first == pieces.end() - 1, c.rtl);
        EXPECT_FLOAT_EQ(pieces.front().x, 0);
        EXPECT_NEAR(pieces.back().x + pieces.back().w, 1, 1e-5);
    }
}

TEST_F(TitleRendererTest, EmojiAreDrawnInColourOrAsAVisibleGlyph) {
    Title t = plain("\xf0\x9f\x9a\x80");  // rocket
    t.color = {1, 1, 1};
    auto p = TitleRenderer::picture(t, 1080, 1e6);
    ASSERT_TRUE(p);
    EXPECT_TRUE(premultiplied(p->rgba));
    size_t covered = 0, coloured = 0;
    for (size_t i = 0; i < p->rgba.size(); i += 4) {
        if (p->rgba[i + 3] == 0) continue;
        ++covered;
        if (p->rgba[i] != p->rgba[i + 2]) ++coloured;  // not white or grey
    }
    EXPECT_GT(covered, 100u);
    EXPECT_GT(coloured, 0u) << "no colour emoji font: a white placeholder was drawn";
}

TEST_F(TitleRendererTest, TitleLayersFollowTheAnimations) {
    Title pill = plain("Go");
    pill.background = TitleBackground::pill;
    pill.animIn = TextAnim::typewriter;
    pill.start = 1;
    pill.duration = 2;
    Title empty = plain(" \n ");
    Title zero = plain("Zero");
    zero.duration = 0;
    zero.rotation = 12;
    auto layers = TitleRenderer::titleLayers({pill, empty, zero}, titleHd, 0.5);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].animIn, TextAnim::fade);
    EXPECT_TRUE(layers[0].pieces.empty());
    EXPECT_EQ(layers[1].animIn, TextAnim::typewriter);
    EXPECT_EQ(layers[1].pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(layers[1].start, 1.5);
    EXPECT_DOUBLE_EQ(layers[1].end, 3.5);
    EXPECT_DOUBLE_EQ(layers[1].durIn, 0.6);
    EXPECT_DOUBLE_EQ(layers[1].durOut, 0.45);
    EXPECT_FLOAT_EQ(layers[1].size, float(layers[1].height / 1080.0));
    EXPECT_DOUBLE_EQ(layers[2].start, layers[2].end);
    EXPECT_FLOAT_EQ(layers[2].rotationDeg, 12);

    pill.animIn = TextAnim::rise;
    layers = TitleRenderer::titleLayers({pill}, titleHd, 0);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_TRUE(layers[0].pieces.empty());

    Title picture = plain("");
    picture.image = "/nonexistent/logo.png";
    EXPECT_TRUE(TitleRenderer::titleLayers({picture}, titleHd, 0).empty());
    const Size box = TitleRenderer::box(picture, titleHd, std::nullopt);
    EXPECT_NEAR(box.width * 1920, box.height * 1080, 1e-6);  // aspect 1 when unreadable
    EXPECT_EQ(TitleRenderer::box(pill, {0, 1080}, std::nullopt), (Size{0, 0}));
}

TEST_F(TitleRendererTest, TextLayersFadeTheTextButNotItsBox) {
    Title t = plain("Faded");
    t.background = TitleBackground::box;
    const auto full = TitleRenderer::textLayers(t, titleHd, 0.5f, 0.5f, 0, 1, TextAnim::wave, TextAnim::none, 0.6, 0,
                                                LayerDepth::front, std::nullopt, 1);
    const auto half = TitleRenderer::textLayers(t, titleHd, 0.5f, 0.5f, 0, 1, TextAnim::wave, TextAnim::none, 0.6, 0,
                                                LayerDepth::front, std::nullopt, 0.5);
    ASSERT_EQ(full.size(), 2u);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0].rgba, full[0].rgba);
    EXPECT_EQ(half[0].animIn, TextAnim::rise);
    for (size_t i = 0; i < full[1].rgba.size(); ++i) ASSERT_EQ(half[1].rgba[i], uint8_t(full[1].rgba[i] * 0.5f));
    // Text layers draw blank text too.
    t.text = "  ";
    EXPECT_EQ(TitleRenderer::textLayers(t, titleHd, 0.5f, 0.5f, 0, 1, TextAnim::fade, TextAnim::none, 0.6, 0,
                                        LayerDepth::front, std::nullopt, 1)
                  .size(),
              1u);
}

// Pictures are kept by everything they are drawn from: any change to the
// title's look draws anew, and going back gives the first picture again.
TEST_F(TitleRendererTest, AChangedTitleIsDrawnAgainAndTheSameTitleAsBefore) {
    Title first = plain("Kept");
    first.background = TitleBackground::pill;
    const auto before = TitleRenderer::picture(first, 1080, 0.9 * 1920);
    ASSERT_TRUE(before);
    struct Change {
        const char* name;
        void (*apply)(Title&);
    };
    for (const Change& c : {Change{"text", [](Title& t) { t.text = "Kept!"; }},
                            Change{"colour", [](Title& t) { t.color = Rgb{1, 0.2f, 0.2f}; }},
                            Change{"box colour", [](Title& t) { t.backgroundColor = Rgb{0.1f, 0.5f, 0.9f}; }},
                            Change{"shadow", [](Title& t) { t.shadow = true; }},
                            Change{"italic", [](Title& t) { t.italic = true; }}}) {
        SCOPED_TRACE(c.name);
        Title changed = first;
        c.apply(changed);
        const auto after = TitleRenderer::picture(changed, 1080, 0.9 * 1920);
        ASSERT_TRUE(after);
        EXPECT_NE(after->rgba, before->rgba);
        EXPECT_EQ(TitleRenderer::picture(first, 1080, 0.9 * 1920), before);
    }
    // Another frame size draws for that size.
    const auto smaller = TitleRenderer::picture(first, 540, 0.9 * 960);
    ASSERT_TRUE(smaller);
    EXPECT_LT(smaller->width, before->width);
}

TEST(TitlePictures, GradientMixesInLinearLightAndTruncates) {
    auto one = TitleRenderer::gradientPicture(3, 1, {1, 0.5f, 0}, {0, 0, 0});
    ASSERT_EQ(one.size(), 12u);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(one[size_t(x) * 4 + 0], 254);
        EXPECT_EQ(one[size_t(x) * 4 + 1], 127);
        EXPECT_EQ(one[size_t(x) * 4 + 2], 0);
        EXPECT_EQ(one[size_t(x) * 4 + 3], 255);
    }
    auto three = TitleRenderer::gradientPicture(1, 3, {0.5f, 0.5f, 0.5f}, {0, 0, 0});
    EXPECT_EQ(three[4], 91);
    EXPECT_EQ(three[8], 0);
    auto flat = TitleRenderer::gradientPicture(2, 4, {0.2f, 0.3f, 0.4f}, {0.2f, 0.3f, 0.4f});
    for (size_t row = 1; row < 4; ++row)
        EXPECT_TRUE(std::equal(flat.begin(), flat.begin() + 8, flat.begin() + long(row) * 8));
}

// Sizes past a picture's limits make no picture rather than gigabytes.
TEST(TitlePictures, GradientIsHeldToThePictureLimits) {
    struct Case {
        int width, height;
        size_t bytes;
    };
    for (const Case& c : {Case{16384, 1, 16384u * 4}, Case{1, 16384, 16384u * 4}, Case{16385, 1, 0},
                          Case{1, 16385, 0}, Case{20000, 20000, 0}, Case{16384, 16384, 0}, Case{0, 5, 0},
                          Case{-3, 5, 0}}) {
        EXPECT_EQ(TitleRenderer::gradientPicture(c.width, c.height, {1, 1, 1}, {0, 0, 0}).size(), c.bytes)
            << c.width << "x" << c.height;
    }
}

TEST_F(TitleRendererTest, TickIsAGreenDiscWithAWhiteMark) {
    auto tick = TitleRenderer::tickPicture(64);
    ASSERT_TRUE(tick);
    ASSERT_EQ(tick->rgba.size(), 64u * 64 * 4);
    EXPECT_EQ(alphaAt(*tick, 0, 0), 0u);
    const uint8_t* disc = tick->rgba.data() + (16 * 64 + 32) * 4;
    EXPECT_GT(disc[1], disc[0] + 100);  // green
    // On the mark's middle stroke (0.44, 0.64 top-down): white.
    const uint8_t* mark = tick->rgba.data() + (size_t(0.64 * 64) * 64 + size_t(0.44 * 64)) * 4;
    EXPECT_GT(mark[0], 230);
    EXPECT_GT(mark[2], 230);
}

TEST_F(TitleRendererTest, ClearCornersNeedAlpha) {
    QImage opaque(20, 20, QImage::Format_RGB32);
    opaque.fill(Qt::red);
    EXPECT_FALSE(TitleRenderer::hasClearCorners(opaque));
    QImage filled(20, 20, QImage::Format_ARGB32);
    filled.fill(Qt::red);
    EXPECT_FALSE(TitleRenderer::hasClearCorners(filled));
    QImage round(20, 20, QImage::Format_ARGB32);
    round.fill(Qt::transparent);
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 16; ++x) round.setPixelColor(x, y, Qt::red);
    EXPECT_TRUE(TitleRenderer::hasClearCorners(round));
}

TEST_F(TitleRendererTest, FontChoicesResolveThroughTheAliases) {
    EXPECT_EQ(TitleRenderer::fontChoices().size(), 10u);
    EXPECT_EQ(TitleRenderer::fontChoices().front(), "SF Pro");
    const QFont italic = TitleRenderer::font("Futura", 20, TitleWeight::bold, true);
    EXPECT_TRUE(italic.italic());
    EXPECT_EQ(italic.weight(), QFont::Bold);
}

}  // namespace
