#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "OstrelBindings/RenderSettings.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/rendering/BackgroundResolver.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

// A picture of one straight-alpha BGRA colour.
std::shared_ptr<VideoFrame> solid(int w, int h, std::array<uint8_t, 4> rgba) {
    auto f = VideoFrame::make(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = f->row(y) + size_t(x) * 4;
            px[0] = rgba[2], px[1] = rgba[1], px[2] = rgba[0], px[3] = rgba[3];
        }
    return f;
}

void paint(VideoFrame& f, int x, int y, std::array<uint8_t, 4> rgba) {
    uint8_t* px = f.row(y) + size_t(x) * 4;
    px[0] = rgba[2], px[1] = rgba[1], px[2] = rgba[0], px[3] = rgba[3];
}

constexpr std::array<uint8_t, 4> kRed = {255, 0, 0, 255}, kWhite = {255, 255, 255, 255};

}  // namespace

TEST(BackgroundResolver, EveryChoice) {
    auto poster = solid(40, 20, {200, 40, 90, 255});
    const auto [pTop, pBottom] = paletteColors(*poster);
    const auto expected = autoBackgroundColors(rgbaPixels(*poster, 96).bytes);
    EXPECT_EQ(pTop, expected[0]);
    EXPECT_EQ(pBottom, expected[1]);

    const Rgb t{0.1f, 0.2f, 0.3f}, b{0.9f, 0.8f, 0.7f};
    struct Case {
        BackgroundChoice choice;
        ResolvedBackground resolved;
    };
    const Case cases[] = {
        {BackgroundChoice::Gradient{t, b}, {BackgroundKind::gradient(), t, b}},
        {BackgroundChoice::Solid{{1, 0.5f, 0}}, {BackgroundKind::solid(), {1, 0.5f, 0}, {0.3f, 0.15f, 0}}},
        {BackgroundChoice::Video{"/movies/sea.mov"}, {BackgroundKind::video(), pTop, pBottom}},
        {BackgroundChoice::Auto{}, {BackgroundKind::gradient(), pTop, pBottom}},
        {BackgroundChoice::BlurredVideo{}, {BackgroundKind::blurredVideo(), pTop, pBottom}},
        {BackgroundChoice::Transparent{}, {BackgroundKind::transparent(), pTop, pBottom}},
    };
    for (const Case& c : cases) {
        auto r = BackgroundResolver::resolve(c.choice, *poster);
        ASSERT_TRUE(r.ok()) << backgroundName(c.choice);
        EXPECT_EQ(*r, c.resolved) << backgroundName(c.choice);
    }
    EXPECT_EQ(backgroundName(BackgroundChoice::BlurredVideo{}), "blur");
    EXPECT_EQ(backgroundVideoFile(BackgroundChoice::BlurredVideo{}), std::nullopt);
    EXPECT_EQ(backgroundVideoFile(BackgroundChoice::Video{"/m/a.mov"}), std::filesystem::path("/m/a.mov"));
}

TEST(BackgroundResolver, PictureBackgrounds) {
    fixtures::MediaFolder dir;
    ASSERT_EQ(fixtures::writePicture(dir / "wall.png", 100, 50, 20), "");
    auto poster = solid(8, 8, kWhite);
    auto r = BackgroundResolver::resolve(BackgroundChoice::Image{dir / "wall.png"}, *poster);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->kind.kind, BackgroundKind::Case::image);
    EXPECT_EQ(r->kind.width, 100u);  // never enlarged
    EXPECT_EQ(r->kind.height, 50u);
    ASSERT_EQ(r->kind.rgba.size(), 100u * 50 * 4);
    const auto c = fixtures::numberColour(20);
    EXPECT_EQ((std::array{r->kind.rgba[0], r->kind.rgba[1], r->kind.rgba[2], r->kind.rgba[3]}),
              (std::array<uint8_t, 4>{c[0], c[1], c[2], 255}));
    // The colours come from the picture, not the poster.
    auto picture = MediaInput::loadImage(dir / "wall.png");
    ASSERT_TRUE(picture.ok());
    const auto [top, bottom] = paletteColors(**picture);
    EXPECT_EQ(r->top, top);
    EXPECT_EQ(r->bottom, bottom);

    for (const char* name : {"missing.png", "notes.png"}) {
        std::ofstream(dir / "notes.png") << "text";
        auto bad = BackgroundResolver::resolve(BackgroundChoice::Image{dir / name}, *poster);
        ASSERT_FALSE(bad.ok()) << name;
        EXPECT_EQ(bad.error().description(), "could not read background image " + (dir / name).string());
    }
}

TEST(BackgroundResolver, RgbaPixelsShrinkPremultiplied) {
    EXPECT_EQ(rgbaPixels(*solid(100, 50, kRed), 3840).width, 100);
    const RgbaPixels thin = rgbaPixels(*solid(4000, 1, kRed), 96);
    EXPECT_EQ(thin.width, 96);
    EXPECT_EQ(thin.height, 1);
    EXPECT_EQ(thin.bytes.size(), 96u * 4);
    const RgbaPixels half = rgbaPixels(*solid(2, 2, {200, 100, 50, 128}), 96);
    EXPECT_EQ((std::vector<uint8_t>(half.bytes.begin(), half.bytes.begin() + 4)),
              (std::vector<uint8_t>{100, 50, 25, 128}));
    const RgbaPixels clear = rgbaPixels(*solid(3, 3, {200, 100, 50, 0}), 96);
    EXPECT_EQ(clear.bytes, std::vector<uint8_t>(36, 0));
}

TEST(BackgroundResolver, AccentColour) {
    EXPECT_EQ(accentColor(*solid(50, 50, {0, 0, 0, 0})), std::nullopt);
    EXPECT_EQ(accentColor(*solid(50, 50, {128, 128, 128, 255})), std::nullopt);
    auto halves = solid(100, 100, kWhite);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) paint(*halves, x, y, kRed);
    EXPECT_EQ(accentColor(*halves), (Rgb{1, 0, 0}));
    // 0.3 % of the opaque pixels must be vivid: 20 of 10,000 are too few, 40 enough.
    for (const auto& [count, found] : {std::pair{20, false}, std::pair{40, true}}) {
        auto dots = solid(100, 100, kWhite);
        for (int i = 0; i < count; ++i) paint(*dots, i, 0, kRed);
        const auto accent = accentColor(*dots);
        EXPECT_EQ(accent.has_value(), found) << count;
        if (found) {
            EXPECT_EQ(*accent, (Rgb{1, 0, 0}));
        }
    }
}

TEST(BackgroundResolver, HexColours) {
    const std::pair<const char*, std::optional<Rgb>> cases[] = {
        {"#ff8000", Rgb{1, 128 / 255.0f, 0}}, {"FF8000", Rgb{1, 128 / 255.0f, 0}},
        {"#fff", std::nullopt},               {"ff80001", std::nullopt},
        {"#gg8000", std::nullopt},            {"##ff800", std::nullopt},
        {"", std::nullopt},                   {"+00080", Rgb{0, 0, 128 / 255.0f}},
        {"-00080", std::nullopt},             {"#000000", Rgb{0, 0, 0}},
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(rgbFromHex(text), colour) << text;
}

TEST(BackgroundResolver, MovieThumbnail) {
    fixtures::MediaFolder dir;
    fixtures::MovieSpec spec;
    spec.frames = 20;  // 2 s at 10 frames a second
    spec.transform = fixtures::matrix(0, 1, -1, 0);
    ASSERT_EQ(fixtures::writeMovie(dir / "m.mov", spec), "");
    auto media = MediaInput::load(dir / "m.mov", 6);
    ASSERT_TRUE(media.ok());
    auto thumb = BackgroundResolver::thumbnail(*media->asset, media->duration);
    ASSERT_TRUE(thumb.ok()) << thumb.error().description();
    EXPECT_EQ((*thumb)->width(), 128);  // upright 128 x 64
    EXPECT_EQ((*thumb)->height(), 64);
    EXPECT_EQ(fixtures::frameNumber(**thumb), 6);
}
