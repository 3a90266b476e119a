#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/timeline/CardLayers.h"
#include "support/GuiApp.h"
#include "../project/TempFolder.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

constexpr Size hd{1920, 1080};
constexpr CardColors darkColors{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
constexpr CardColors white{{1, 1, 1}, {1, 1, 1}};

class CardPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureGuiApplication();
        folder = std::make_unique<TempFolder>();
        dir = folder->path();
        // An opaque square app icon, a wide word mark and a round logo.
        QImage icon(1024, 1024, QImage::Format_RGB32);
        icon.fill(QColor(40, 120, 230));
        QPainter(&icon).fillRect(300, 300, 424, 424, Qt::white);
        icon.save(QString::fromStdString((dir / "icon.png").string()));
        QImage wide(400, 100, QImage::Format_ARGB32);
        wide.fill(QColor(230, 60, 60));
        wide.save(QString::fromStdString((dir / "wide.png").string()));
        QImage round(64, 64, QImage::Format_ARGB32);
        round.fill(Qt::transparent);
        QPainter p(&round);
        p.setBrush(Qt::red);
        p.drawEllipse(8, 8, 48, 48);
        p.end();
        round.save(QString::fromStdString((dir / "round.png").string()));
    }
    // Removed with its pictures once the suite is done, whatever the tests did.
    static void TearDownTestSuite() { folder.reset(); }
    static std::unique_ptr<TempFolder> folder;
    static fs::path dir;
};
std::unique_ptr<TempFolder> CardPicturesTest::folder;
fs::path CardPicturesTest::dir;

CardSettings titleCard(CardLayout layout, std::optional<fs::path> logo) {
    CardSettings c;
    c.intro = c.outro = true;
    c.name = "Trevanta";
    c.tagline = "Product videos in minutes";
    c.outroTagline = "Made with care";
    c.layout = layout;
    c.logo = std::move(logo);
    return c;
}

uint32_t alphaAt(const OverlayLayer& l, uint32_t x, uint32_t y) {
    return l.rgba[(size_t(y) * l.width + x) * 4 + 3];
}

TEST(StatCountText, CountsUpInTheTypedForm) {
    struct Case {
        const char* text;
        size_t frames;
        std::vector<std::string> first, last;
    };
    for (const Case& c : {Case{"$1.5M+", 14, {"$0.0M+", "$0.1M+", "$0.2M+", "$0.3M+", "$0.5M+"}, {"$1.5M+"}},
                          Case{"1,000+ users", 14, {"0+ users", "77+ users", "154+ users"}, {"923+ users", "1,000+ users"}},
                          Case{"3x", 4, {"0x", "1x", "2x", "3x"}, {}},
                          Case{"Fast", 1, {"Fast"}, {}},
                          Case{"1.2.3", 0, {}, {}},
                          Case{"   ", 0, {}, {}}}) {
        SCOPED_TRACE(c.text);
        const auto frames = StatCount::read(c.text).frames(14);
        ASSERT_EQ(frames.size(), c.frames);
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), frames.begin()));
        EXPECT_TRUE(std::equal(c.last.rbegin(), c.last.rend(), frames.rbegin()));
    }
    const StatCount money = StatCount::read("$1.5M+");
    EXPECT_EQ(money.text(2), money.text(1));
    EXPECT_EQ(money.text(-1), "$0.0M+");
    EXPECT_EQ(money.text(std::nan("")), "$0.0M+");
    EXPECT_EQ(StatCount::read("Fast").text(0.5), "Fast");
    EXPECT_EQ(StatCount::read("2.5").text(0.5), "1.2");  // 1.25 rounds half to even
}

TEST_F(CardPicturesTest, BackgroundTimingAndInkFollowTheCard) {
    CardSettings c = titleCard(CardLayout::textOnly, std::nullopt);
    auto intro = TitleRenderer::cardLayout(c, CardKind::intro, darkColors, hd, 0, 2.5, false);
    ASSERT_EQ(intro.size(), 3u);  // background, name, tagline
    EXPECT_EQ(intro[0].width, 228u);
    EXPECT_EQ(intro[0].height, 128u);
    EXPECT_FLOAT_EQ(intro[0].size, 1);
    EXPECT_EQ(intro[0].animIn, TextAnim::none);
    for (const auto& l : intro) {
        EXPECT_DOUBLE_EQ(l.end, 2.5);
        EXPECT_EQ(l.animOut, TextAnim::fade);
        EXPECT_DOUBLE_EQ(l.durOut, 0.5);
    }
    EXPECT_DOUBLE_EQ(intro[1].start, 0.1);
    EXPECT_DOUBLE_EQ(intro[2].start, 0.25);
    auto outro = TitleRenderer::cardLayout(c, CardKind::outro, white, hd, 10, 13, true);
    ASSERT_EQ(outro.size(), 3u);
    EXPECT_EQ(outro[0].animIn, TextAnim::fade);
    EXPECT_DOUBLE_EQ(outro[0].durIn, 0.6);
    EXPECT_DOUBLE_EQ(outro[1].start, 10.25);
    EXPECT_EQ(outro[1].animOut, TextAnim::none);
    // White ink on the dark card, near-black ink on the white one: the
    // brightest covered pixel of the name tells.
    auto brightest = [](const OverlayLayer& l) {
        int best = 0;
        for (size_t i = 0; i < l.rgba.size(); i += 4)
            if (l.rgba[i + 3] == 255) best = std::max(best, int(l.rgba[i]));
        return best;
    };
    EXPECT_EQ(brightest(intro[1]), 255);
    EXPECT_LT(brightest(outro[1]), 40);
    c.background = CardBackground::scene;
    EXPECT_EQ(TitleRenderer::cardLayout(c, CardKind::intro, darkColors, hd, 0, 2.5, false).size(), 2u);
}

TEST_F(CardPicturesTest, LogoSidesAndOrderOfTheTitleCard) {
    struct Case {
        CardLayout layout;
        uint32_t logoPx;  // side + two margins
    };
    for (const Case& c : {Case{CardLayout::logoTop, 183 + 60}, Case{CardLayout::logoLeft, 162 + 54},
                          Case{CardLayout::logoRight, 162 + 54}}) {
        CardSettings cards = titleCard(c.layout, dir / "icon.png");
        cards.logoAnim = TextAnim::typewriter;
        auto layers = TitleRenderer::cardLayout(cards, CardKind::intro, darkColors, hd, 0, 2.5, false);
        ASSERT_EQ(layers.size(), 4u);
        const OverlayLayer& logo = layers[1];
        EXPECT_EQ(logo.height, c.logoPx);
        EXPECT_EQ(logo.animIn, TextAnim::fade);
        EXPECT_DOUBLE_EQ(logo.durIn, 0.75);
        EXPECT_DOUBLE_EQ(layers[2].start, 0.3);
        EXPECT_DOUBLE_EQ(layers[3].start, 0.45);
        if (c.layout == CardLayout::logoLeft) {
            EXPECT_LT(logo.x, layers[2].x);
        }
        if (c.layout == CardLayout::logoRight) {
            EXPECT_GT(logo.x, layers[2].x);
        }
        if (c.layout == CardLayout::logoTop) {
            EXPECT_LT(logo.y, layers[2].y);
        }
    }
    CardSettings none = titleCard(CardLayout::textOnly, dir / "icon.png");
    EXPECT_EQ(TitleRenderer::cardLayout(none, CardKind::intro, darkColors, hd, 0, 2.5, false).size(), 3u);
    CardSettings missing = titleCard(CardLayout::logoTop, dir / "missing.png");
    EXPECT_EQ(TitleRenderer::cardLayout(missing, CardKind::intro, darkColors, hd, 0, 2.5, false).size(), 3u);
}

TEST_F(CardPicturesTest, LogoPicturesKeepAMargin) {
    auto icon = TitleRenderer::logoPicture(dir / "icon.png", 183);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 243u);
    EXPECT_EQ(icon->height, 243u);
    EXPECT_EQ(icon->rgba[3], 0);  // the margin's corner is clear
    // The shadow falls into the margin under the rounded square.
    EXPECT_GT(icon->rgba[(size_t(243 - 30 + 4) * 243 + 121) * 4 + 3], 0);
    auto wide = TitleRenderer::logoPicture(dir / "wide.png", 183);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 701u);
    EXPECT_EQ(wide->height, 220u);
    auto round = TitleRenderer::logoPicture(dir / "round.png", 60);
    ASSERT_TRUE(round);
    // Drawn plainly: no white square behind its clear corners.
    EXPECT_EQ(round->rgba[(size_t(11) * round->width + 11) * 4 + 3], 0);
    EXPECT_FALSE(TitleRenderer::logoPicture(dir / "icon.png", 8));
    EXPECT_FALSE(TitleRenderer::logoPicture(dir / "missing.png", 100));
}

TEST_F(CardPicturesTest, ProductOutroMovesBesideTheDevice) {
    CardSettings c = titleCard(CardLayout::logoTop, std::nullopt);
    c.background = CardBackground::product;
    c.name = "A rather long product name for the side";
    for (float side : {0.4f, -0.4f, 0.0f}) {
        auto layers = TitleRenderer::card(c, CardKind::outro, darkColors, hd, 10, 13, true, side);
        ASSERT_FALSE(layers.empty());
        double minLeft = 1, maxRight = 0, minTop = 1;
        for (const auto& l : layers) {
            const double hw = l.size * l.width / double(l.height) * 1080 / 1920 * 0.5;
            minLeft = std::min(minLeft, l.x - hw);
            maxRight = std::max(maxRight, l.x + hw);
            minTop = std::min(minTop, l.y - l.size / 2.0);
        }
        if (side > 0) {
            EXPECT_NEAR(minLeft, 0.08, 1e-5);
        }
        if (side < 0) {
            EXPECT_NEAR(maxRight, 0.92, 1e-5);
        }
        if (side != 0) {
            EXPECT_LE(maxRight - minLeft, 0.57 + 1e-5);
        }
        if (side == 0) {
            EXPECT_NEAR(minTop, 0.08, 1e-5);
        }
    }
    auto tall = TitleRenderer::card(c, CardKind::outro, darkColors, {1080, 1920}, 10, 13, true, 0.4f);
    double top = 1;
    for (const auto& l : tall) top = std::min(top, l.y - l.size / 2.0);
    EXPECT_NEAR(top, 0.13, 1e-5);
}

TEST_F(CardPicturesTest, StatCardCountsThenShowsItsLabel) {
    CardSettings c;
    c.introStyle = CardStyle::stat;
    c.statValue = "3x";
    auto layers = TitleRenderer::statContent(c, {1, 1, 1}, hd, 1, 4, {TextAnim::fade, 0.5});
    ASSERT_EQ(layers.size(), 4u);
    const double starts[] = {1, 1.0914, 1.2063, 1.37};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(layers[i].start, starts[i], 1e-4);
    EXPECT_NEAR(layers[0].end, layers[1].start, 1e-12);
    EXPECT_DOUBLE_EQ(layers[3].end, 4);
    EXPECT_EQ(layers[0].animIn, TextAnim::fade);
    EXPECT_DOUBLE_EQ(layers[0].durIn, 0.15);
    EXPECT_EQ(layers[1].animIn, TextAnim::none);
    EXPECT_EQ(layers[2].animOut, TextAnim::none);
    EXPECT_EQ(layers[3].animOut, TextAnim::fade);
    EXPECT_NEAR(layers[0].y, 0.5, 1e-6);
    c.statLabel = "faster exports";
    layers = TitleRenderer::statContent(c, {1, 1, 1}, hd, 1, 4, {TextAnim::none, 0});
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_DOUBLE_EQ(layers[4].start, 1.5);
    EXPECT_LT(layers[0].y, 0.5);
    EXPECT_GT(layers[4].y, layers[0].y);
    c.statValue = "1.2.3";
    c.statLabel = "";
    EXPECT_TRUE(TitleRenderer::statContent(c, {1, 1, 1}, hd, 1, 4, {TextAnim::none, 0}).empty());
}

TEST_F(CardPicturesTest, FeatureRowsComeInOneAfterTheOther) {
    CardSettings c;
    c.name = "Why Trevanta";
    c.features = {"Fast", " ", "Private", "Beautiful", "Fourth", "Fifth"};
    auto layers = TitleRenderer::featureContent(c, CardKind::intro, {1, 1, 1}, hd, 1, 5, {TextAnim::none, 0});
    ASSERT_EQ(layers.size(), 1u + 4 * 2);  // headline, then tick and text of four rows
    for (size_t i = 0; i < 4; ++i) {
        const OverlayLayer& tick = layers[1 + 2 * i];
        const OverlayLayer& text = layers[2 + 2 * i];
        EXPECT_NEAR(tick.start, 1.45 + 0.32 * double(i), 1e-9);
        EXPECT_NEAR(text.start, tick.start + 0.08, 1e-9);
        EXPECT_EQ(tick.animIn, TextAnim::pop);
        EXPECT_EQ(text.animIn, TextAnim::rise);
        EXPECT_EQ(tick.width, tick.height);
        EXPECT_FLOAT_EQ(tick.y, text.y);
        EXPECT_LT(tick.x, text.x);
    }
    c.name = "";
    layers = TitleRenderer::featureContent(c, CardKind::intro, {1, 1, 1}, hd, 1, 5, {TextAnim::none, 0});
    ASSERT_EQ(layers.size(), 8u);
    EXPECT_NEAR(layers[0].start, 1.1, 1e-9);
    c.name = "Only a headline";
    c.features.clear();
    layers = TitleRenderer::featureContent(c, CardKind::intro, {1, 1, 1}, hd, 1, 5, {TextAnim::none, 0});
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_NEAR(layers[0].y, 0.5 - 0.0225, 1e-6);
}

TEST_F(CardPicturesTest, EndCardStacksLogoHeadlineBadgeAndAddress) {
    CardSettings c;
    c.name = "Trevanta";
    c.logo = dir / "icon.png";
    const TitleRenderer::Leave keep{TextAnim::none, 0};
    auto layers = TitleRenderer::endContent(c, CardKind::intro, {1, 1, 1}, true, hd, 2, 5, keep);
    ASSERT_EQ(layers.size(), 3u);  // logo, headline, badge
    EXPECT_EQ(layers[0].height, 194u + 2 * 32);
    EXPECT_DOUBLE_EQ(layers[0].start, 2);
    EXPECT_DOUBLE_EQ(layers[1].start, 2.2);
    EXPECT_DOUBLE_EQ(layers[2].start, 2.45);
    EXPECT_EQ(layers[2].animIn, TextAnim::pop);
    EXPECT_LT(layers[0].y, layers[1].y);
    EXPECT_LT(layers[1].y, layers[2].y);
    // The pill takes the ink's colour: white on dark, dark on light.
    auto pillColour = [](const OverlayLayer& badge) {
        const uint8_t* p = badge.rgba.data() + (size_t(badge.height / 2) * badge.width + badge.height / 2) * 4;
        return int(p[0]);
    };
    EXPECT_EQ(pillColour(layers[2]), 255);
    auto light = TitleRenderer::endContent(c, CardKind::intro, {0.07f, 0.07f, 0.09f}, false, hd, 2, 5, keep);
    EXPECT_LT(pillColour(light[2]), 30);

    c.logo.reset();
    c.outro = true;
    c.outroLine = "Try it free";
    c.url = "trevanta.example";
    c.tagline = std::string(300, 'w');  // scaled down to fit
    layers = TitleRenderer::endContent(c, CardKind::outro, {1, 1, 1}, true, hd, 0, 5, {TextAnim::typewriter, 0.5});
    ASSERT_GE(layers.size(), 4u);
    EXPECT_DOUBLE_EQ(layers[0].start, 0);
    EXPECT_DOUBLE_EQ(layers[1].start, 0.25);
    // The badge splits into its pill and its text for a piece animation.
    const auto pill = std::find_if(layers.begin(), layers.end(), [](auto& l) { return l.animIn == TextAnim::pop && l.pieces.empty(); });
    ASSERT_NE(pill, layers.end());
    EXPECT_EQ(pill->animOut, TextAnim::fade);
    EXPECT_DOUBLE_EQ(pill->start, 0.45);
    EXPECT_DOUBLE_EQ(layers.back().start, 0.65);
    EXPECT_LT(layers.back().rgba.size(), 1u << 30);
    for (const auto& l : layers) EXPECT_DOUBLE_EQ(l.durOut, 0.5);
}

TEST_F(CardPicturesTest, AllLayersPutTitlesFirstAndAgreeWithTheTimeline) {
    Title t;
    t.text = "Hello";
    t.start = 1;
    CardSettings c = titleCard(CardLayout::textOnly, std::nullopt);
    const CardTiming timing{10, 2.5, 3};
    const auto all = TitleRenderer::layers({t}, c, hd, timing, std::nullopt);
    ASSERT_GE(all.size(), 1u + 3 + 3);
    EXPECT_DOUBLE_EQ(all[0].start, 3.0);  // lead 2
    const auto cards = cardLayers(c, hd, timing, std::nullopt, 0, RendererMeasure());
    EXPECT_TRUE(std::equal(cards.begin(), cards.end(), all.begin() + 1));
    const CardTiming none{10, 0, 0};
    EXPECT_EQ(TitleRenderer::layers({t}, c, hd, none, std::nullopt), TitleRenderer::titleLayers({t}, hd, 0));
}

// Composites the layers over a frame the way they sit at `t` when settled.
QImage composite(const std::vector<OverlayLayer>& layers, Size frame) {
    QImage out(int(frame.width), int(frame.height), QImage::Format_RGBA8888_Premultiplied);
    out.fill(Qt::black);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& l : layers) {
        const QImage pic(l.rgba.data(), int(l.width), int(l.height), int(l.width) * 4,
                         QImage::Format_RGBA8888_Premultiplied);
        const double h = l.size * frame.height;
        const double w = h * l.width / l.height;
        p.drawImage(QRectF(l.x * frame.width - w / 2, l.y * frame.height - h / 2, w, h), pic);
    }
    p.end();
    return out;
}

TEST_F(CardPicturesTest, TitleCardWithALogoOnTheLeftSavesAsPng) {
    CardSettings c = titleCard(CardLayout::logoLeft, dir / "icon.png");
    auto layers = TitleRenderer::cardLayout(c, CardKind::intro, darkColors, hd, 0, 2.5, false);
    ASSERT_EQ(layers.size(), 4u);
    const QImage frame = composite(layers, hd);
    const fs::path png = fs::temp_directory_path() / "title_card_logo_left.png";
    ASSERT_TRUE(frame.save(QString::fromStdString(png.string())));
    std::cout << "title card written to " << png.string() << "\n";
    // Logo left of the text block, both inside the frame and centred as a group.
    EXPECT_LT(layers[1].x, layers[2].x);
    EXPECT_NEAR(layers[1].y, 0.5, 1e-6);
    for (const auto& l : std::vector(layers.begin() + 1, layers.end())) {
        const double hw = l.size * l.width / double(l.height) * 1080 / 1920 / 2;
        EXPECT_GT(l.x - hw, 0);
        EXPECT_LT(l.x + hw, 1);
    }
    EXPECT_EQ(alphaAt(layers[2], 0, 0), 0u);
}

}  // namespace
