#include <gtest/gtest.h>

#include "OstrelKit/project/BrandKit.h"
#include "OstrelKit/records/MotionPresetInfo.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// A stand-in measure: wider type for "Inter", 0.02 of the frame per letter otherwise.
Size measure(const Title& t, Size frame) {
    if (!(frame.width > 0 && frame.height > 0)) return {0, 0};
    double perLetter = t.font == "Inter" ? 0.03 : 0.02;
    return {perLetter * double(t.text.size()), 0.1};
}

Title textTitle(std::string text, TitleAlign align, float x) {
    Title t;
    t.text = std::move(text);
    t.align = align;
    t.x = x;
    return t;
}

BrandedSettings settings() {
    Title picture;
    picture.image = "/p/sticker.png";
    Title gradientTitle = textTitle("Fast", TitleAlign::center, 0.5f);
    gradientTitle.gradient = true;
    DeviceTrack face, plain;
    face.face = FaceCam();
    return BrandedSettings{
        {textTitle("Left", TitleAlign::left, 0.2f), textTitle("Right", TitleAlign::right, 0.8f), gradientTitle,
         picture},
        CardSettings(),
        {Callout(), Callout()},
        CaptionStyle(),
        defaultStyle(),
        {face, plain},
        BackgroundMode::solid,
        CardColors{{1, 1, 1}, {0, 0, 0}},
    };
}

BrandKit kit() {
    BrandKit k;
    k.name = "Lumen";
    k.logo = "/brand/logo.png";
    k.primary = {0.5f, 0.25f, 1};
    k.font = "Inter";
    k.logoInCorner = true;
    return k;
}

}  // namespace

TEST(BrandKit, DefaultKitAndItsGradient) {
    BrandKit k;
    EXPECT_TRUE(k.isEmpty());
    EXPECT_EQ(k.primary, (Rgb{0.36f, 0.42f, 0.98f}));
    EXPECT_EQ(k.gradient().top, k.primary);
    EXPECT_EQ(k.gradient().bottom, (Rgb{0.24f * 0.36f, 0.22f * 0.42f, 0.28f * 0.98f}));
    EXPECT_NEAR(k.gradient().bottom.r, 0.0864, 1e-6);
    EXPECT_NEAR(k.gradient().bottom.g, 0.0924, 1e-6);
    EXPECT_NEAR(k.gradient().bottom.b, 0.2744, 1e-6);
    k.primary.r = 0.5f;
    EXPECT_FALSE(k.isEmpty());
    EXPECT_EQ(std::string(BrandKit::cornerLogoText), "Brand logo");
}

TEST(BrandKit, WithoutAnAccentThePrimaryColourIsUsedEverywhere) {
    const BrandKit k = kit();
    const Rgb p = k.primary;
    const BrandedSettings in = settings();
    auto out = k.apply(in, 10, Size{1920, 1080}, measure);
    EXPECT_EQ(out.captions.highlightColor, p);
    EXPECT_EQ(out.captions.font, "Inter");
    for (const auto& c : out.callouts) EXPECT_EQ(c.color, p);
    EXPECT_EQ(out.style.rippleColor, p);
    EXPECT_FALSE(out.style.rippleAutoColor);
    EXPECT_EQ(out.style.glowColor, p);
    EXPECT_EQ(out.extraTracks[0].face->ring, p);
    EXPECT_EQ(out.extraTracks[1], in.extraTracks[1]);
    EXPECT_EQ(out.titles[2].color2, p);
    EXPECT_EQ(out.cards.colors, k.gradient());
    EXPECT_EQ(out.cards.font, "Inter");
    EXPECT_EQ(out.cards.logo, k.logo);
    EXPECT_EQ(out.cards.name, "Lumen");
    EXPECT_EQ(out.background, BackgroundMode::gradient);
    EXPECT_EQ(out.gradient, k.gradient());

    BrandKit accented = k;
    accented.accent = Rgb{0, 1, 0};
    auto withAccent = accented.apply(settings(), 10, std::nullopt);
    EXPECT_EQ(withAccent.captions.highlightColor, (Rgb{0, 1, 0}));
    EXPECT_EQ(withAccent.cards.colors, k.gradient());  // the cards keep the primary gradient
}

TEST(BrandKit, TitlesKeepTheirOuterEdgeWhenTheTypefaceChanges) {
    const BrandedSettings in = settings();
    auto out = kit().apply(in, 10, Size{1920, 1080}, measure);
    // "Left": 4 letters, 0.08 wide before and 0.12 after: 0.02 to the right.
    EXPECT_EQ(out.titles[0].x, 0.2f + float(0.12 - 0.08) / 2);
    EXPECT_EQ(out.titles[1].x, 0.8f - float(0.15 - 0.1) / 2);
    EXPECT_EQ(out.titles[2].x, 0.5f);  // centred
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out.titles[i].font, "Inter");
    EXPECT_EQ(out.titles[3], in.titles[3]);  // a picture title is left alone

    for (auto frame : {std::optional<Size>{}, std::optional<Size>{Size{0, 1080}}}) {
        auto still = kit().apply(settings(), 10, frame, measure);
        EXPECT_EQ(still.titles[0].x, 0.2f);
        EXPECT_EQ(still.titles[1].x, 0.8f);
    }
}

TEST(BrandKit, ApplyingTwiceChangesOnlyTheLogosIdentifier) {
    const BrandKit k = kit();
    auto once = k.apply(settings(), 12, Size{1920, 1080}, measure);
    auto twice = k.apply(once, 12, Size{1920, 1080}, measure);
    ASSERT_EQ(once.titles.size(), 5u);
    ASSERT_EQ(twice.titles.size(), 5u);
    EXPECT_NE(once.titles[4].id, twice.titles[4].id);
    twice.titles[4].id = once.titles[4].id;
    EXPECT_EQ(twice, once);

    const Title& logo = once.titles[4];
    EXPECT_EQ(logo.text, "Brand logo");
    EXPECT_EQ(logo.image, k.logo);
    EXPECT_EQ(logo.size, 0.07f);
    EXPECT_EQ(logo.x, 0.93f);
    EXPECT_EQ(logo.y, 0.09f);
    EXPECT_EQ(logo.start, 0);
    EXPECT_EQ(logo.duration, 12);
    EXPECT_EQ(logo.animIn, TextAnim::fade);
    EXPECT_EQ(logo.animOut, TextAnim::fade);
    EXPECT_FALSE(logo.shadow);
    EXPECT_EQ(k.apply(settings(), 0.2, std::nullopt).titles.back().duration, 0.5);
}

TEST(BrandKit, CornerLogos) {
    BrandedSettings s = settings();
    Title userPicture;
    userPicture.text = "Brand logo";
    userPicture.image = "/p/mine.png";
    Title userText = textTitle("Brand logo", TitleAlign::center, 0.5f);
    s.titles = {userPicture, userText};

    BrandKit noLogo = kit();
    noLogo.logo.reset();
    auto out = noLogo.apply(s, 5, std::nullopt);
    ASSERT_EQ(out.titles.size(), 1u);  // the picture went, no new logo came
    EXPECT_EQ(out.titles[0].id, userText.id);
    EXPECT_EQ(out.titles[0].font, "Inter");
    EXPECT_EQ(out.cards.logo, std::nullopt);

    BrandKit off = kit();
    off.logoInCorner = false;
    EXPECT_EQ(off.apply(s, 5, std::nullopt).titles.size(), 1u);
}

TEST(BrandKit, CardNamesAndBackgrounds) {
    BrandedSettings s = settings();
    s.cards.name = "   ";
    EXPECT_EQ(kit().apply(s, 5, std::nullopt).cards.name, "Lumen");
    s.cards.name = "\n";
    EXPECT_EQ(kit().apply(s, 5, std::nullopt).cards.name, "\n");
    s.cards.name = "Other";
    EXPECT_EQ(kit().apply(s, 5, std::nullopt).cards.name, "Other");

    for (auto mode : {BackgroundMode::image, BackgroundMode::video}) {
        s.background = mode;
        auto out = kit().apply(s, 5, std::nullopt);
        EXPECT_EQ(out.background, mode);
        EXPECT_EQ(out.gradient, s.gradient);
    }
    for (auto mode : {BackgroundMode::auto_, BackgroundMode::blur, BackgroundMode::transparent}) {
        s.background = mode;
        auto out = kit().apply(s, 5, std::nullopt);
        EXPECT_EQ(out.background, BackgroundMode::gradient);
        EXPECT_EQ(out.gradient, kit().gradient());
    }
}

TEST(BrandKit, StoredForm) {
    BrandKit k = kit();
    k.accent = Rgb{0, 1, 0};
    auto text = json::encode(k);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(json::decode<BrandKit>(*text).value(), k);
    EXPECT_NE(text->find("\"file:///brand/logo.png\""), std::string::npos);

    auto partial = json::decode<BrandKit>(
        R"({"name": "", "primary": {"r": 1, "g": 0, "b": 0}, "font": "SF Pro", "logoInCorner": false})");
    ASSERT_TRUE(partial.ok());
    EXPECT_FALSE(partial->accent);
    EXPECT_FALSE(partial->logo);
    auto missing = json::decode<BrandKit>(R"({"name": "", "primary": {"r": 1, "g": 0, "b": 0}, "font": "SF Pro"})");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(std::string(missing.error().what()), "logoInCorner: No value associated with key \"logoInCorner\".");
    EXPECT_FALSE(json::write(BrandKit()).contains("accent"));
}
