#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "OstrelBindings/RenderSettings.h"

using namespace ostrel;

namespace {

using Value = std::variant<float, bool, uint32_t, std::string, Rgb>;

template <class E>
Value enumName(E v) {
    return std::string(caseName(v));
}

struct Row {
    const char* field;
    Value actual;
    Value expected;
};

std::vector<Row> defaultRows(const RenderSettings& r) {
    const Style& s = r.style;
    return {
        {"width", Value(r.width), Value(uint32_t{1280})},
        {"height", Value(r.height), Value(uint32_t{720})},
        {"screenAspect", Value(r.screenAspect), Value(0.46f)},
        {"msaa", Value(r.msaa), Value(uint32_t{4})},
        {"preset", enumName(r.preset), Value(std::string("tiltSlide"))},
        {"background", enumName(r.background.kind), Value(std::string("gradient"))},
        {"cropX", Value(r.cropX), Value(0.0f)},
        {"cropY", Value(r.cropY), Value(0.0f)},
        {"cropW", Value(r.cropW), Value(1.0f)},
        {"cropH", Value(r.cropH), Value(1.0f)},
        {"tenBit", Value(r.tenBit), Value(false)},
        {"bgTop", Value(r.bgTop), Value(Rgb{0.36f, 0.42f, 0.98f})},
        {"bgBottom", Value(r.bgBottom), Value(Rgb{0.09f, 0.07f, 0.25f})},
        {"inputQuarterTurns", Value(r.inputQuarterTurns), Value(uint32_t{0})},
        {"cornerRadius", Value(s.cornerRadius), Value(0.65f)},
        {"deviceScale", Value(s.deviceScale), Value(0.78f)},
        {"shadowSoftness", Value(s.shadowSoftness), Value(0.5f)},
        {"shadowOpacity", Value(s.shadowOpacity), Value(0.75f)},
        {"lightAngleDeg", Value(s.lightAngleDeg), Value(-35.0f)},
        {"reflection", Value(s.reflection), Value(0.0f)},
        {"flat", Value(s.flat), Value(false)},
        {"screenOnly", Value(s.screenOnly), Value(false)},
        {"screenCorner", Value(s.screenCorner), Value(0.02f)},
        {"motionSpeed", Value(s.motionSpeed), Value(1.0f)},
        {"motionBounce", Value(s.motionBounce), Value(0.5f)},
        {"rippleSize", Value(s.rippleSize), Value(0.4f)},
        {"rippleColor", Value(s.rippleColor), Value(Rgb{1.0f, 1.0f, 1.0f})},
        {"rippleAutoColor", Value(s.rippleAutoColor), Value(true)},
        {"hideIndicators", Value(s.hideIndicators), Value(false)},
        {"autoZoom", Value(s.autoZoom), Value(0.0f)},
        {"zoomHold", Value(s.zoomHold), Value(1.0f)},
        {"motionDelay", Value(s.motionDelay), Value(0.0f)},
        {"deviceX", Value(s.deviceX), Value(0.0f)},
        {"deviceY", Value(s.deviceY), Value(0.0f)},
        {"deviceYawDeg", Value(s.deviceYawDeg), Value(0.0f)},
        {"devicePitchDeg", Value(s.devicePitchDeg), Value(0.0f)},
        {"deviceRollDeg", Value(s.deviceRollDeg), Value(0.0f)},
        {"deviceModel", Value(s.deviceModel), Value(std::string())},
        {"deviceColor", enumName(s.deviceColor), Value(std::string("silver"))},
        {"deviceSize", enumName(s.deviceSize), Value(std::string("pro"))},
        {"foldcast", enumName(s.foldcast), Value(std::string("open"))},
        {"duoFoldDeg", Value(s.duoFoldDeg), Value(180.0f)},
        {"lidIntro", Value(s.lidIntro), Value(true)},
        {"deviceLogo", Value(s.deviceLogo), Value(true)},
        {"islandWidth", Value(s.islandWidth), Value(0.0f)},
        {"islandHeight", Value(s.islandHeight), Value(0.0f)},
        {"islandY", Value(s.islandY), Value(0.0f)},
        {"studio", enumName(s.studio), Value(std::string("soft"))},
        {"envIntensity", Value(s.envIntensity), Value(1.0f)},
        {"envYawDeg", Value(s.envYawDeg), Value(0.0f)},
        {"envPitchDeg", Value(s.envPitchDeg), Value(0.0f)},
        {"envContrast", Value(s.envContrast), Value(1.0f)},
        {"envBackground", Value(s.envBackground), Value(false)},
        {"motionBlur", Value(s.motionBlur), Value(0.5f)},
        {"lensBlur", Value(s.lensBlur), Value(0.0f)},
        {"focusOffset", Value(s.focusOffset), Value(0.0f)},
        {"bloom", Value(s.bloom), Value(0.0f)},
        {"bloomThreshold", Value(s.bloomThreshold), Value(0.85f)},
        {"bloomSpread", Value(s.bloomSpread), Value(0.5f)},
        {"screenLight", Value(s.screenLight), Value(0.0f)},
        {"pattern", enumName(s.pattern), Value(std::string("none"))},
        {"patternColor", Value(s.patternColor), Value(Rgb{1.0f, 1.0f, 1.0f})},
        {"patternOpacity", Value(s.patternOpacity), Value(0.12f)},
        {"patternSize", Value(s.patternSize), Value(0.04f)},
        {"patternWeight", Value(s.patternWeight), Value(0.18f)},
        {"patternRotationDeg", Value(s.patternRotationDeg), Value(0.0f)},
        {"bgVideoBlur", Value(s.bgVideoBlur), Value(0.25f)},
        {"bgVideoDim", Value(s.bgVideoDim), Value(0.2f)},
        {"bgImageBlur", Value(s.bgImageBlur), Value(0.0f)},
        {"bgImageDim", Value(s.bgImageDim), Value(0.0f)},
        {"bgGradient", enumName(s.bgGradient), Value(std::string("linear"))},
        {"bgGradientAngleDeg", Value(s.bgGradientAngleDeg), Value(10.0f)},
        {"bgBlend", enumName(s.bgBlend), Value(std::string("none"))},
        {"bgBlendColor", Value(s.bgBlendColor), Value(Rgb{0.36f, 0.42f, 0.98f})},
        {"bgBlendOpacity", Value(s.bgBlendOpacity), Value(0.45f)},
        {"bgMotion", enumName(s.bgMotion), Value(std::string("none"))},
        {"bgMotionSpeed", Value(s.bgMotionSpeed), Value(1.0f)},
        {"bgLoop", Value(s.bgLoop), Value(0.0f)},
        {"bgMotionAmount", Value(s.bgMotionAmount), Value(1.0f)},
        {"bgGrain", Value(s.bgGrain), Value(0.0f)},
        {"grainWholeFrame", Value(s.grainWholeFrame), Value(false)},
        {"vignette", Value(s.vignette), Value(0.0f)},
        {"vignetteSoftness", Value(s.vignetteSoftness), Value(0.5f)},
        {"bgParallax", Value(s.bgParallax), Value(0.0f)},
        {"clay", Value(s.clay), Value(false)},
        {"clayColor", Value(s.clayColor), Value(Rgb{0.93f, 0.93f, 0.92f})},
        {"scrollScreen", Value(s.scrollScreen), Value(true)},
        {"scrollTravel", Value(s.scrollTravel), Value(0.0f)},
        {"scrollStart", Value(s.scrollStart), Value(0.0f)},
        {"scrollDuration", Value(s.scrollDuration), Value(0.0f)},
        {"shadowBelow", Value(s.shadowBelow), Value(false)},
        {"shadowDistance", Value(s.shadowDistance), Value(1.0f)},
        {"shadowTinted", Value(s.shadowTinted), Value(false)},
        {"shadowTint", Value(s.shadowTint), Value(Rgb{0.0f, 0.0f, 0.0f})},
        {"glow", Value(s.glow), Value(0.0f)},
        {"glowColor", Value(s.glowColor), Value(Rgb{1.0f, 0.62f, 0.25f})},
        {"cameraYawDeg", Value(s.cameraYawDeg), Value(0.0f)},
        {"cameraPitchDeg", Value(s.cameraPitchDeg), Value(0.0f)},
        {"cameraPanX", Value(s.cameraPanX), Value(0.0f)},
        {"cameraPanY", Value(s.cameraPanY), Value(0.0f)},
        {"cameraDistance", Value(s.cameraDistance), Value(1.0f)},
        {"cameraLens", Value(s.cameraLens), Value(1.0f)},
        {"stage", enumName(s.stage), Value(std::string("none"))},
        {"stageProps", Value(s.stageProps), Value(true)},
        {"stagePropMask", Value(s.stagePropMask), Value(uint32_t{15})},
        {"stageMood", enumName(s.stageMood), Value(std::string("auto"))},
    };
}

std::string show(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) return '"' + x + '"';
            else if constexpr (std::is_same_v<T, Rgb>)
                return "(" + std::to_string(x.r) + ", " + std::to_string(x.g) + ", " +
                       std::to_string(x.b) + ")";
            else return std::to_string(x);
        },
        v);
}

}  // namespace

TEST(DefaultRenderSettings, EveryFieldHasItsDefault) {
    const RenderSettings settings = defaultRenderSettings(1280, 720, 0.46f);
    const std::vector<Row> rows = defaultRows(settings);
    EXPECT_EQ(rows.size(), 14u + 92u);
    for (const Row& row : rows) {
        EXPECT_EQ(row.actual, row.expected)
            << row.field << " is " << show(row.actual) << ", expected " << show(row.expected);
    }
    EXPECT_TRUE(settings.background.rgba.empty());
}

TEST(DefaultRenderSettings, CallsAgreeAndDefaultLooksCompareAndHashAlike) {
    const RenderSettings a = defaultRenderSettings(1280, 720, 0.46f);
    const RenderSettings b = defaultRenderSettings(1280, 720, 0.46f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<RenderSettings>{}(a), std::hash<RenderSettings>{}(b));
    EXPECT_EQ(a.style, Style{});
    EXPECT_EQ(std::hash<Style>{}(a.style), std::hash<Style>{}(Style{}));
    EXPECT_NE(a, defaultRenderSettings(1280, 721, 0.46f));
}

TEST(RenderSettings, EqualityCoversEveryStyleFieldAndThePicturePayload) {
    Style s;
    s.deviceModel = "bezel:x";
    EXPECT_NE(s, Style{});
    s = Style{};
    s.stageMood = StageMood::night;
    EXPECT_NE(s, Style{});

    // Floating-point equality: -0 equals 0 and hashes alike; NaN never equals itself.
    Style negZero;
    negZero.deviceX = -0.0f;
    EXPECT_EQ(negZero, Style{});
    EXPECT_EQ(std::hash<Style>{}(negZero), std::hash<Style>{}(Style{}));
    Style nan;
    nan.glow = std::nanf("");
    EXPECT_NE(nan, nan);

    RenderSettings a = defaultRenderSettings(8, 8, 1);
    a.background = BackgroundKind::image(std::vector<uint8_t>(16, 7), 2, 2);
    RenderSettings b = a;
    EXPECT_EQ(a, b);
    b.background.rgba[5] = 8;
    EXPECT_NE(a, b);
}
