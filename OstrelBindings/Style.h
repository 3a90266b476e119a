#pragma once
// The whole look of a scene, as callers build and compare it.
#include <cstdint>
#include <functional>
#include <string>

#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/StyleEnums.h"

namespace ostrel {

// One flat record of 92 fields. The member defaults are the default look that
// defaultRenderSettings hands out. Angles are in degrees, times in seconds,
// colours sRGB; ranges are enforced by the engine where it reads a field.
struct Style {
    float cornerRadius = 0.65f;
    float deviceScale = 0.78f;
    float shadowSoftness = 0.5f;
    float shadowOpacity = 0.75f;
    float lightAngleDeg = -35;
    float reflection = 0;
    bool flat = false;
    bool screenOnly = false;
    float screenCorner = 0.02f;
    float motionSpeed = 1;
    float motionBounce = 0.5f;
    float rippleSize = 0.4f;
    Rgb rippleColor = {1, 1, 1};
    bool rippleAutoColor = true;
    bool hideIndicators = false;
    float autoZoom = 0;
    float zoomHold = 1;
    float motionDelay = 0;
    float deviceX = 0;
    float deviceY = 0;
    float deviceYawDeg = 0;
    float devicePitchDeg = 0;
    float deviceRollDeg = 0;
    std::string deviceModel;
    DeviceColor deviceColor = DeviceColor::silver;
    DeviceSize deviceSize = DeviceSize::pro;
    Foldcast foldcast = Foldcast::open;
    float duoFoldDeg = 180;
    bool lidIntro = true;
    bool deviceLogo = true;
    float islandWidth = 0;
    float islandHeight = 0;
    float islandY = 0;
    Studio studio = Studio::soft;
    float envIntensity = 1;
    float envYawDeg = 0;
    float envPitchDeg = 0;
    float envContrast = 1;
    bool envBackground = false;
    float motionBlur = 0.5f;
    float lensBlur = 0;
    float focusOffset = 0;
    float bloom = 0;
    float bloomThreshold = 0.85f;
    float bloomSpread = 0.5f;
    float screenLight = 0;
    BackgroundPattern pattern = BackgroundPattern::none;
    Rgb patternColor = {1, 1, 1};
    float patternOpacity = 0.12f;
    float patternSize = 0.04f;
    float patternWeight = 0.18f;
    float patternRotationDeg = 0;
    float bgVideoBlur = 0.25f;
    float bgVideoDim = 0.2f;
    float bgImageBlur = 0;
    float bgImageDim = 0;
    GradientKind bgGradient = GradientKind::linear;
    float bgGradientAngleDeg = 10;
    BackgroundBlend bgBlend = BackgroundBlend::none;
    Rgb bgBlendColor = {0.36f, 0.42f, 0.98f};
    float bgBlendOpacity = 0.45f;
    BackgroundMotion bgMotion = BackgroundMotion::none;
    float bgMotionSpeed = 1;
    float bgLoop = 0;
    float bgMotionAmount = 1;
    float bgGrain = 0;
    bool grainWholeFrame = false;
    float vignette = 0;
    float vignetteSoftness = 0.5f;
    float bgParallax = 0;
    bool clay = false;
    Rgb clayColor = {0.93f, 0.93f, 0.92f};
    bool scrollScreen = true;
    float scrollTravel = 0;
    float scrollStart = 0;
    float scrollDuration = 0;
    bool shadowBelow = false;
    float shadowDistance = 1;
    bool shadowTinted = false;
    Rgb shadowTint = {0, 0, 0};
    float glow = 0;
    Rgb glowColor = {1, 0.62f, 0.25f};
    float cameraYawDeg = 0;
    float cameraPitchDeg = 0;
    float cameraPanX = 0;
    float cameraPanY = 0;
    float cameraDistance = 1;
    float cameraLens = 1;
    Stage stage = Stage::none;
    bool stageProps = true;
    uint32_t stagePropMask = 15;
    StageMood stageMood = StageMood::auto_;

    bool operator==(const Style&) const = default;
};

}  // namespace ostrel

template <>
struct std::hash<ostrel::Style> {
    size_t operator()(const ostrel::Style& s) const noexcept;
};
