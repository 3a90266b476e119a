#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/project/StyleJson.h"

using namespace ostrel;
using json::Value;

namespace {

Style read(std::string_view text) {
    auto v = json::parse(text);
    EXPECT_TRUE(v.ok()) << text;
    return json::as<Style>(*v);
}

// The default look as an empty object reads: literal "when missing" values
// in place of the default's, no delay, and the two clamped defaults.
Style emptyObjectStyle() {
    Style s = defaultStyle();
    s.motionDelay = 0;
    s.bgImageBlur = 0;
    s.bgImageDim = 0;
    s.bgGradient = GradientKind::linear;
    s.bgBlend = BackgroundBlend::none;
    s.bgMotion = BackgroundMotion::none;
    s.bgMotionSpeed = 1;
    s.bgMotionAmount = 1;
    s.bgGrain = 0;
    s.grainWholeFrame = false;
    s.vignette = 0;
    s.vignetteSoftness = 0.5f;
    s.bgParallax = 0;
    s.glow = 0;
    s.stage = Stage::none;
    s.stageProps = true;
    s.stagePropMask = 15;
    s.stageMood = StageMood::auto_;
    s.envIntensity = std::fmin(std::fmax(s.envIntensity, 0.f), 8.f);
    s.bgBlendOpacity = std::fmin(std::fmax(s.bgBlendOpacity, 0.f), 1.f);
    return s;
}

// A look with every stored field away from its default and in range.
Style everyFieldSet() {
    Style s = defaultStyle();
    s.deviceScale = 0.61f, s.shadowSoftness = 0.3f, s.shadowOpacity = 0.4f, s.lightAngleDeg = 20;
    s.reflection = 0.2f, s.flat = true, s.screenOnly = true, s.screenCorner = 0.1f;
    s.motionSpeed = 1.5f, s.motionBounce = 0.2f, s.rippleSize = 0.7f, s.rippleColor = {0.1f, 0.2f, 0.3f};
    s.rippleAutoColor = false, s.hideIndicators = true, s.autoZoom = 0.5f, s.zoomHold = 2;
    s.deviceX = 0.1f, s.deviceY = -0.1f, s.deviceYawDeg = 12, s.devicePitchDeg = -5, s.deviceRollDeg = 90;
    s.deviceModel = "frame:iphone/black", s.deviceColor = DeviceColor::cobaltViolet;
    s.deviceSize = DeviceSize::duo, s.foldcast = Foldcast::tent, s.duoFoldDeg = 68;
    s.lidIntro = false, s.deviceLogo = false, s.islandWidth = 0.2f, s.islandHeight = 0.05f, s.islandY = 0.03f;
    s.studio = Studio::halo, s.envIntensity = 2, s.envYawDeg = 45, s.envPitchDeg = 10, s.envContrast = 1.5f;
    s.envBackground = true, s.motionBlur = 0.1f, s.lensBlur = 0.3f, s.focusOffset = 0.2f, s.bloom = 0.4f;
    s.bloomThreshold = 0.5f, s.bloomSpread = 0.9f, s.screenLight = 0.6f;
    s.pattern = BackgroundPattern::waves, s.patternColor = {0.5f, 0.5f, 0.5f}, s.patternOpacity = 0.3f;
    s.patternSize = 0.08f, s.patternWeight = 0.3f, s.patternRotationDeg = 30;
    s.bgVideoBlur = 0.5f, s.bgVideoDim = 0.4f, s.bgImageBlur = 0.3f, s.bgImageDim = 0.5f;
    s.bgGradient = GradientKind::mesh, s.bgGradientAngleDeg = -45, s.bgBlend = BackgroundBlend::softLight;
    s.bgBlendColor = {0.9f, 0.1f, 0.1f}, s.bgBlendOpacity = 0.7f, s.bgMotion = BackgroundMotion::aurora;
    s.bgMotionSpeed = 2, s.bgMotionAmount = 1.5f, s.bgGrain = 0.2f, s.grainWholeFrame = true;
    s.vignette = 0.4f, s.vignetteSoftness = 0.8f, s.bgParallax = 0.3f, s.clay = true, s.clayColor = {0.8f, 0.7f, 0.6f};
    s.scrollScreen = false, s.shadowBelow = true, s.shadowDistance = 2, s.shadowTinted = true;
    s.shadowTint = {0.2f, 0.1f, 0.4f}, s.glow = 0.5f, s.glowColor = {0.3f, 0.9f, 0.3f};
    s.cameraYawDeg = -30, s.cameraPitchDeg = 15, s.cameraPanX = 0.2f, s.cameraPanY = -0.3f;
    s.cameraDistance = 1.4f, s.cameraLens = 0.8f, s.stage = Stage::walnut, s.stageProps = false;
    s.stagePropMask = 7, s.stageMood = StageMood::goldenHour;
    return s;
}

}  // namespace

TEST(StyleJson, EmptyObjectReadsAsTheDefaultLookWithLiteralMissingValues) {
    EXPECT_EQ(read("{}"), emptyObjectStyle());
}

TEST(StyleJson, EveryWrittenFieldReadsBack) {
    Style s = everyFieldSet();
    s.motionDelay = 3;
    s.cornerRadius = 0.1f;
    s.scrollTravel = 5;  // never stored
    Style back = json::as<Style>(json::write(s));
    Style expected = s;
    expected.motionDelay = 0;
    expected.cornerRadius = defaultStyle().cornerRadius;
    expected.scrollTravel = defaultStyle().scrollTravel;
    EXPECT_EQ(back, expected);
}

TEST(StyleJson, SwitchedOffFeaturesComeBackAsTheirMissingValues) {
    Style s = everyFieldSet();
    s.bgMotion = BackgroundMotion::none;
    s.vignette = 0;
    s.pattern = BackgroundPattern::none;
    Value v = json::write(s);
    for (const char* key : {"bgMotionSpeed", "bgMotionAmount", "vignetteSoftness", "patternColor", "patternOpacity",
                            "patternSize", "patternWeight", "patternRotationDeg", "motionDelay"})
        EXPECT_FALSE(v.contains(key)) << key;
    Style back = json::as<Style>(v);
    EXPECT_EQ(back.bgMotionSpeed, 1);
    EXPECT_EQ(back.bgMotionAmount, 1);
    EXPECT_EQ(back.vignetteSoftness, 0.5f);
    EXPECT_EQ(back.patternColor, defaultStyle().patternColor);
    EXPECT_EQ(back.patternRotationDeg, defaultStyle().patternRotationDeg);
}

TEST(StyleJson, WhatTheWriterLeavesOut) {
    const Style d = defaultStyle();
    struct Case {
        const char* what;
        Style style;
        const char* key;
        bool written;
    };
    auto with = [&](auto change) {
        Style s = d;
        change(s);
        return s;
    };
    std::vector<Case> cases = {
        {"mask 15", with([](Style& s) { s.stagePropMask = 15; }), "stagePropMask", false},
        {"mask 7", with([](Style& s) { s.stagePropMask = 7; }), "stagePropMask", true},
        {"fold 0.005 away", with([&](Style& s) { s.duoFoldDeg = d.duoFoldDeg - 0.005f; }), "duoFoldDeg", false},
        {"fold 0.02 away", with([&](Style& s) { s.duoFoldDeg = d.duoFoldDeg - 0.02f; }), "duoFoldDeg", true},
        {"no island", with([](Style& s) { s.islandHeight = 0.1f; }), "islandHeight", false},
        {"corner as default", d, "screenCorner", false},
        {"corner changed", with([](Style& s) { s.screenCorner = 0.03f; }), "screenCorner", true},
        {"silver", d, "deviceColor", false},
        {"lid shown", d, "lidIntro", false},
        {"lid hidden", with([](Style& s) { s.lidIntro = false; }), "lidIntro", true},
        {"grain off", with([](Style& s) { s.grainWholeFrame = true; }), "grainWholeFrame", false},
        {"motion amount 1", with([](Style& s) { s.bgMotion = BackgroundMotion::silk; }), "bgMotionAmount", false},
        {"motion speed", with([](Style& s) { s.bgMotion = BackgroundMotion::silk; }), "bgMotionSpeed", true},
        {"corner radius", d, "cornerRadius", true},
        {"delay", with([](Style& s) { s.motionDelay = 1; }), "motionDelay", false},
        {"parallax", d, "bgParallax", true},
    };
    for (const auto& c : cases) EXPECT_EQ(json::write(c.style).contains(c.key), c.written) << c.what;
    EXPECT_EQ(json::write(with([](Style& s) { s.stagePropMask = 7; }))["stagePropMask"], 7);
    EXPECT_EQ(json::write(with([](Style& s) { s.lidIntro = false; }))["lidIntro"], false);
}

TEST(StyleJson, ClampsOnReading) {
    struct Case {
        const char* text;
        float Style::*field;
        float expected;
    };
    const Style d = defaultStyle();
    const Case cases[] = {
        {R"({"cameraPitchDeg": 120})", &Style::cameraPitchDeg, 85},
        {R"({"cameraLens": 0.1})", &Style::cameraLens, 0.4f},
        {R"({"bgImageDim": 1})", &Style::bgImageDim, 0.9f},
        {R"({"bgMotionSpeed": 0})", &Style::bgMotionSpeed, 0.1f},
        {R"({"duoFoldDeg": -5})", &Style::duoFoldDeg, 0},
        {R"({"duoFoldDeg": 500})", &Style::duoFoldDeg, 180},
        {R"({"bgGradientAngleDeg": -400})", &Style::bgGradientAngleDeg, -180},
        {R"({"screenCorner": 2})", &Style::screenCorner, 0.5f},
        {R"({"envIntensity": 20})", &Style::envIntensity, 8},
        {R"({"envContrast": 0})", &Style::envContrast, 0.25f},
        {R"({"shadowDistance": 9})", &Style::shadowDistance, 3},
        {R"({"cameraYawDeg": -200})", &Style::cameraYawDeg, -180},
        {R"({"cameraPanY": 4})", &Style::cameraPanY, 1},
        {R"({"vignette": 3, "vignetteSoftness": -1})", &Style::vignette, 1},
        {R"({"vignette": 3, "vignetteSoftness": -1})", &Style::vignetteSoftness, 0},
        {R"({"glow": 2})", &Style::glow, 1},
        {R"({"bgParallax": -1})", &Style::bgParallax, 0},
        {R"({"bgBlendOpacity": 7})", &Style::bgBlendOpacity, 1},
        {R"({"cornerRadius": 0.3})", &Style::cornerRadius, d.cornerRadius},
        {R"({"motionDelay": 2})", &Style::motionDelay, 0},
        {R"({"deviceScale": 40})", &Style::deviceScale, 40},  // no range: taken as it is
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.text).*c.field, c.expected) << c.text;
}

TEST(StyleJson, MissingKeysTakeTheirMissingValues) {
    Style s = read(R"({"deviceScale": 0.5})");
    EXPECT_EQ(s.bgMotion, BackgroundMotion::none);
    EXPECT_EQ(s.bgMotionSpeed, 1);
    EXPECT_EQ(s.stagePropMask, 15u);
    EXPECT_TRUE(s.stageProps);
    EXPECT_EQ(s.duoFoldDeg, defaultStyle().duoFoldDeg);
    Style nulls = read(R"({"stage": null, "cameraLens": null, "glow": null})");
    EXPECT_EQ(nulls, emptyObjectStyle());
}

TEST(StyleJson, TheIslandIsTakenOnlyWhole) {
    const Style d = defaultStyle();
    Style taken = read(R"({"islandWidth": 0.2, "islandHeight": 0.05, "islandY": 0.03})");
    EXPECT_EQ(taken.islandWidth, 0.2f);
    EXPECT_EQ(taken.islandHeight, 0.05f);
    EXPECT_EQ(taken.islandY, 0.03f);
    for (const char* text : {R"({"islandWidth": 0.2, "islandHeight": 0.05, "islandY": 0.6})",
                             R"({"islandWidth": 0.2, "islandHeight": 0.05})", R"({"islandWidth": 0.2})",
                             R"({"islandWidth": 0, "islandHeight": 0.05, "islandY": 0.03})",
                             R"({"islandHeight": 0.05, "islandY": 0.03})"}) {
        Style s = read(text);
        EXPECT_EQ(s.islandWidth, d.islandWidth) << text;
        EXPECT_EQ(s.islandHeight, d.islandHeight) << text;
        EXPECT_EQ(s.islandY, d.islandY) << text;
    }
}

TEST(StyleJson, WrongKindsAndUnknownNamesFailTheWholeRead) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {R"({"deviceColor": "Silver"})", "deviceColor: unknown value Silver"},
        {R"({"bgBlend": " soft-light"})", "bgBlend: unknown value  soft-light"},
        {R"({"deviceScale": "big"})", "deviceScale: Expected to decode Float but found a string instead."},
        {R"({"stage": 3})", "stage: Expected to decode String but found a number instead."},
        {R"({"deviceScale": 1e39})", "deviceScale: Parsed JSON number <1e+39> does not fit in Float."},
        {R"({"stagePropMask": -1})", "stagePropMask: Parsed JSON number <-1> does not fit in UInt32."},
        {R"({"rippleColor": {"r": 1, "g": 1}})", "rippleColor.b: No value associated with key \"b\"."},
        {R"([])", "Expected to decode Dictionary<String, Any> but found an array instead."},
    };
    for (const auto& c : cases) {
        try {
            (void)read(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(std::string(e.what()), c.what);
        }
    }
    EXPECT_EQ(read(R"({"bgBlend": "soft-light"})").bgBlend, BackgroundBlend::softLight);
}

TEST(StyleJson, WrappedYaw) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> cases[] = {{190, -170}, {-180, -180}, {180, -180}, {540, -180}, {-190, 170},
                                             {0, 0},      {179, 179},   {inf, 0},    {-inf, 0},   {std::nanf(""), 0}};
    for (auto [in, out] : cases) EXPECT_EQ(wrappedYaw(in), out) << in;
}
