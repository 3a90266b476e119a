#include "OstrelKit/project/StyleJson.h"

#include <array>
#include <cmath>
#include <optional>

#include "OstrelKit/records/MotionPresetInfo.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

namespace {

using json::Value;

float clampTo(float v, float lo, float hi) {
    if (!(v >= lo)) return lo;  // NaN goes to the low end too
    return v > hi ? hi : v;
}

// The key when present, else the field keeps what it holds.
template <class T>
void take(const Value& o, std::string_view key, T& field) {
    json::opt(o, key, field);
}

// The key when present, else `missing`.
template <class T>
void takeOr(const Value& o, std::string_view key, T& field, T missing) {
    field = json::maybe<T>(o, key).value_or(missing);
}

// A present value clamped into [lo, hi]; a missing one is `missing`, unclamped.
void clamped(const Value& o, std::string_view key, float& field, float missing, float lo, float hi) {
    auto v = json::maybe<float>(o, key);
    field = v ? clampTo(*v, lo, hi) : missing;
}

// Missing, null or not finite: `fallback`, unclamped; otherwise clamped.
void bounded(const Value& o, std::string_view key, float& field, float fallback, float lo, float hi) {
    auto v = json::maybe<float>(o, key);
    field = (v && std::isfinite(*v)) ? clampTo(*v, lo, hi) : fallback;
}

// The island is taken only whole: three present values, each in (0, 0.6).
void readIsland(const Value& o, Style& s) {
    auto w = json::maybe<float>(o, "islandWidth");
    if (!w) return;
    auto h = json::maybe<float>(o, "islandHeight");
    if (!h) return;
    auto y = json::maybe<float>(o, "islandY");
    if (!y) return;
    for (float v : std::array{*w, *h, *y})
        if (!(std::isfinite(v) && v > 0 && v < 0.6f)) return;
    s.islandWidth = *w;
    s.islandHeight = *h;
    s.islandY = *y;
}

// The reader and the writer below each name every field of the look, with
// rules of its own for many. A field added to the look fails the build here
// until both take it in and this count follows.
static_assert(kStyleFieldCount == 92, "read and write the new look field in StyleJson.cpp, then count it here");

void readDevice(const Value& o, Style& s, const Style& d) {
    take(o, "deviceScale", s.deviceScale);
    take(o, "shadowSoftness", s.shadowSoftness);
    take(o, "shadowOpacity", s.shadowOpacity);
    take(o, "lightAngleDeg", s.lightAngleDeg);
    take(o, "reflection", s.reflection);
    take(o, "flat", s.flat);
    take(o, "screenOnly", s.screenOnly);
    bounded(o, "screenCorner", s.screenCorner, d.screenCorner, 0, 0.5f);
    take(o, "motionSpeed", s.motionSpeed);
    take(o, "motionBounce", s.motionBounce);
    take(o, "rippleSize", s.rippleSize);
    take(o, "rippleColor", s.rippleColor);
    take(o, "rippleAutoColor", s.rippleAutoColor);
    take(o, "hideIndicators", s.hideIndicators);
    take(o, "autoZoom", s.autoZoom);
    take(o, "zoomHold", s.zoomHold);
    take(o, "deviceX", s.deviceX);
    take(o, "deviceY", s.deviceY);
    take(o, "deviceYawDeg", s.deviceYawDeg);
    take(o, "devicePitchDeg", s.devicePitchDeg);
    take(o, "deviceRollDeg", s.deviceRollDeg);
    take(o, "deviceModel", s.deviceModel);
    take(o, "deviceColor", s.deviceColor);
    take(o, "deviceSize", s.deviceSize);
    take(o, "foldcast", s.foldcast);
    if (auto fold = json::maybe<float>(o, "duoFoldDeg"); fold && std::isfinite(*fold))
        s.duoFoldDeg = clampTo(*fold, 0, 180);
    take(o, "lidIntro", s.lidIntro);
    take(o, "deviceLogo", s.deviceLogo);
    readIsland(o, s);
}

void readLight(const Value& o, Style& s, const Style& d) {
    take(o, "studio", s.studio);
    take(o, "envIntensity", s.envIntensity);
    s.envIntensity = clampTo(s.envIntensity, 0, 8);
    take(o, "envYawDeg", s.envYawDeg);
    bounded(o, "envPitchDeg", s.envPitchDeg, d.envPitchDeg, -90, 90);
    bounded(o, "envContrast", s.envContrast, d.envContrast, 0.25f, 4);
    take(o, "envBackground", s.envBackground);
    take(o, "motionBlur", s.motionBlur);
    take(o, "lensBlur", s.lensBlur);
    take(o, "focusOffset", s.focusOffset);
    take(o, "bloom", s.bloom);
    take(o, "bloomThreshold", s.bloomThreshold);
    take(o, "bloomSpread", s.bloomSpread);
    take(o, "screenLight", s.screenLight);
}

void readBackground(const Value& o, Style& s) {
    take(o, "pattern", s.pattern);
    take(o, "patternColor", s.patternColor);
    take(o, "patternOpacity", s.patternOpacity);
    take(o, "patternSize", s.patternSize);
    take(o, "patternWeight", s.patternWeight);
    take(o, "patternRotationDeg", s.patternRotationDeg);
    take(o, "bgVideoBlur", s.bgVideoBlur);
    take(o, "bgVideoDim", s.bgVideoDim);
    clamped(o, "bgImageBlur", s.bgImageBlur, 0, 0, 1);
    clamped(o, "bgImageDim", s.bgImageDim, 0, 0, 0.9f);
    takeOr(o, "bgGradient", s.bgGradient, GradientKind::linear);
    if (auto angle = json::maybe<float>(o, "bgGradientAngleDeg"); angle && std::isfinite(*angle))
        s.bgGradientAngleDeg = clampTo(*angle, -180, 180);
    takeOr(o, "bgBlend", s.bgBlend, BackgroundBlend::none);
    take(o, "bgBlendColor", s.bgBlendColor);
    take(o, "bgBlendOpacity", s.bgBlendOpacity);
    s.bgBlendOpacity = clampTo(s.bgBlendOpacity, 0, 1);
    takeOr(o, "bgMotion", s.bgMotion, BackgroundMotion::none);
    clamped(o, "bgMotionSpeed", s.bgMotionSpeed, 1, 0.1f, 4);
    bounded(o, "bgMotionAmount", s.bgMotionAmount, 1, 0, 2);
    clamped(o, "bgGrain", s.bgGrain, 0, 0, 1);
    takeOr(o, "grainWholeFrame", s.grainWholeFrame, false);
    bounded(o, "vignette", s.vignette, 0, 0, 1);
    bounded(o, "vignetteSoftness", s.vignetteSoftness, 0.5f, 0, 1);
    clamped(o, "bgParallax", s.bgParallax, 0, 0, 1);
}

void readFinish(const Value& o, Style& s, const Style& d) {
    take(o, "clay", s.clay);
    take(o, "clayColor", s.clayColor);
    take(o, "scrollScreen", s.scrollScreen);
    take(o, "shadowBelow", s.shadowBelow);
    bounded(o, "shadowDistance", s.shadowDistance, d.shadowDistance, 0.3f, 3);
    take(o, "shadowTinted", s.shadowTinted);
    take(o, "shadowTint", s.shadowTint);
    clamped(o, "glow", s.glow, 0, 0, 1);
    take(o, "glowColor", s.glowColor);
    bounded(o, "cameraYawDeg", s.cameraYawDeg, d.cameraYawDeg, -180, 180);
    bounded(o, "cameraPitchDeg", s.cameraPitchDeg, d.cameraPitchDeg, -85, 85);
    bounded(o, "cameraPanX", s.cameraPanX, d.cameraPanX, -1, 1);
    bounded(o, "cameraPanY", s.cameraPanY, d.cameraPanY, -1, 1);
    bounded(o, "cameraDistance", s.cameraDistance, d.cameraDistance, 0.3f, 3);
    bounded(o, "cameraLens", s.cameraLens, d.cameraLens, 0.4f, 3);
    takeOr(o, "stage", s.stage, Stage::none);
    takeOr(o, "stageProps", s.stageProps, true);
    takeOr(o, "stagePropMask", s.stagePropMask, uint32_t(15));
    takeOr(o, "stageMood", s.stageMood, StageMood::auto_);
}

// ---------------------------------------------------------------- writing

template <class T>
void put(Value& o, std::string_view key, const T& v) {
    json::put(o, key, v);
}

void writeDevice(Value& o, const Style& s, const Style& d) {
    put(o, "cornerRadius", s.cornerRadius);
    put(o, "deviceScale", s.deviceScale);
    put(o, "shadowSoftness", s.shadowSoftness);
    put(o, "shadowOpacity", s.shadowOpacity);
    put(o, "lightAngleDeg", s.lightAngleDeg);
    put(o, "reflection", s.reflection);
    put(o, "flat", s.flat);
    if (s.screenOnly) put(o, "screenOnly", true);
    if (s.screenCorner != d.screenCorner) put(o, "screenCorner", s.screenCorner);
    put(o, "motionSpeed", s.motionSpeed);
    put(o, "motionBounce", s.motionBounce);
    put(o, "rippleSize", s.rippleSize);
    put(o, "rippleColor", s.rippleColor);
    put(o, "rippleAutoColor", s.rippleAutoColor);
    put(o, "hideIndicators", s.hideIndicators);
    put(o, "autoZoom", s.autoZoom);
    put(o, "zoomHold", s.zoomHold);
    put(o, "deviceX", s.deviceX);
    put(o, "deviceY", s.deviceY);
    put(o, "deviceYawDeg", s.deviceYawDeg);
    put(o, "devicePitchDeg", s.devicePitchDeg);
    put(o, "deviceRollDeg", s.deviceRollDeg);
    if (!s.deviceModel.empty()) put(o, "deviceModel", s.deviceModel);
    if (s.deviceColor != DeviceColor::silver) put(o, "deviceColor", s.deviceColor);
    if (s.deviceSize != DeviceSize::pro) put(o, "deviceSize", s.deviceSize);
    if (s.foldcast != Foldcast::open) put(o, "foldcast", s.foldcast);
    if (std::fabs(s.duoFoldDeg - d.duoFoldDeg) > 0.01f) put(o, "duoFoldDeg", s.duoFoldDeg);
    if (!s.deviceLogo) put(o, "deviceLogo", false);
    if (!s.lidIntro) put(o, "lidIntro", false);
    if (s.islandWidth > 0) {
        put(o, "islandWidth", s.islandWidth);
        put(o, "islandHeight", s.islandHeight);
        put(o, "islandY", s.islandY);
    }
}

void writeLight(Value& o, const Style& s) {
    put(o, "studio", s.studio);
    put(o, "envIntensity", s.envIntensity);
    put(o, "envYawDeg", s.envYawDeg);
    if (s.envBackground) put(o, "envBackground", true);
    if (s.envPitchDeg != 0) put(o, "envPitchDeg", s.envPitchDeg);
    if (s.envContrast != 1) put(o, "envContrast", s.envContrast);
    put(o, "motionBlur", s.motionBlur);
    put(o, "lensBlur", s.lensBlur);
    put(o, "focusOffset", s.focusOffset);
    put(o, "bloom", s.bloom);
    put(o, "bloomThreshold", s.bloomThreshold);
    put(o, "bloomSpread", s.bloomSpread);
    put(o, "screenLight", s.screenLight);
}

void writeBackground(Value& o, const Style& s, const Style& d) {
    if (s.pattern != BackgroundPattern::none) {
        put(o, "pattern", s.pattern);
        put(o, "patternColor", s.patternColor);
        put(o, "patternOpacity", s.patternOpacity);
        put(o, "patternSize", s.patternSize);
        put(o, "patternWeight", s.patternWeight);
        put(o, "patternRotationDeg", s.patternRotationDeg);
    }
    put(o, "bgVideoBlur", s.bgVideoBlur);
    put(o, "bgVideoDim", s.bgVideoDim);
    if (s.bgImageBlur > 0) put(o, "bgImageBlur", s.bgImageBlur);
    if (s.bgImageDim > 0) put(o, "bgImageDim", s.bgImageDim);
    if (s.bgGradient != GradientKind::linear) put(o, "bgGradient", s.bgGradient);
    if (std::fabs(s.bgGradientAngleDeg - d.bgGradientAngleDeg) > 0.01f)
        put(o, "bgGradientAngleDeg", s.bgGradientAngleDeg);
    if (s.bgBlend != BackgroundBlend::none) {
        put(o, "bgBlend", s.bgBlend);
        put(o, "bgBlendColor", s.bgBlendColor);
        put(o, "bgBlendOpacity", s.bgBlendOpacity);
    }
    if (s.bgMotion != BackgroundMotion::none) {
        put(o, "bgMotion", s.bgMotion);
        put(o, "bgMotionSpeed", s.bgMotionSpeed);
        if (s.bgMotionAmount != 1) put(o, "bgMotionAmount", s.bgMotionAmount);
    }
    if (s.bgGrain > 0) {
        put(o, "bgGrain", s.bgGrain);
        if (s.grainWholeFrame) put(o, "grainWholeFrame", true);
    }
    if (s.vignette > 0) {
        put(o, "vignette", s.vignette);
        put(o, "vignetteSoftness", s.vignetteSoftness);
    }
    put(o, "bgParallax", s.bgParallax);
}

void writeFinish(Value& o, const Style& s) {
    if (s.scrollScreen == false) put(o, "scrollScreen", false);
    if (s.clay) {
        put(o, "clay", true);
        put(o, "clayColor", s.clayColor);
    }
    if (s.shadowBelow) put(o, "shadowBelow", true);
    if (s.shadowDistance != 1) put(o, "shadowDistance", s.shadowDistance);
    if (s.glow > 0) {
        put(o, "glow", s.glow);
        put(o, "glowColor", s.glowColor);
    }
    if (s.shadowTinted) {
        put(o, "shadowTinted", true);
        put(o, "shadowTint", s.shadowTint);
    }
    if (s.cameraYawDeg != 0) put(o, "cameraYawDeg", s.cameraYawDeg);
    if (s.cameraPitchDeg != 0) put(o, "cameraPitchDeg", s.cameraPitchDeg);
    if (s.cameraPanX != 0) put(o, "cameraPanX", s.cameraPanX);
    if (s.cameraPanY != 0) put(o, "cameraPanY", s.cameraPanY);
    if (s.cameraDistance != 1) put(o, "cameraDistance", s.cameraDistance);
    if (s.cameraLens != 1) put(o, "cameraLens", s.cameraLens);
    if (s.stage != Stage::none) put(o, "stage", s.stage);
    if (!s.stageProps) put(o, "stageProps", false);
    if (s.stagePropMask != 15) put(o, "stagePropMask", s.stagePropMask);
    if (s.stageMood != StageMood::auto_) put(o, "stageMood", s.stageMood);
}

}  // namespace

void fromJson(const Value& v, Style& out) {
    json::expectObject(v);
    const Style& d = defaultStyle();
    Style s = d;
    readDevice(v, s, d);
    readLight(v, s, d);
    readBackground(v, s);
    readFinish(v, s, d);
    // Neither comes from a file: the delay is set when a render starts, and
    // the corner radius always follows the default look.
    s.motionDelay = 0;
    s.cornerRadius = d.cornerRadius;
    out = std::move(s);
}

Value toJson(const Style& s) {
    const Style& d = defaultStyle();
    Value o = Value::object();
    writeDevice(o, s, d);
    writeLight(o, s);
    writeBackground(o, s, d);
    writeFinish(o, s);
    return o;
}

float wrappedYaw(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    float r = std::fmod(degrees + 180.0f, 360.0f);
    if (r < 0) r += 360.0f;
    return r - 180.0f;
}

}  // namespace ostrel
