#include "NimbaloApp/presets/LookFields.h"

namespace nimbalo {

void copyLook(ostrel::Style& into, const ostrel::Style& from) {
#define NIMBALO_COPY(field) into.field = from.field;
    // shape and light
    NIMBALO_COPY(cornerRadius) NIMBALO_COPY(deviceScale) NIMBALO_COPY(shadowSoftness) NIMBALO_COPY(shadowOpacity)
    NIMBALO_COPY(lightAngleDeg) NIMBALO_COPY(reflection) NIMBALO_COPY(flat) NIMBALO_COPY(screenCorner)
    // touch ripples
    NIMBALO_COPY(rippleSize) NIMBALO_COPY(rippleColor) NIMBALO_COPY(rippleAutoColor)
    // device placement and model
    NIMBALO_COPY(deviceX) NIMBALO_COPY(deviceY) NIMBALO_COPY(deviceYawDeg) NIMBALO_COPY(devicePitchDeg)
    NIMBALO_COPY(deviceRollDeg) NIMBALO_COPY(deviceModel) NIMBALO_COPY(deviceColor) NIMBALO_COPY(deviceSize)
    NIMBALO_COPY(lidIntro) NIMBALO_COPY(deviceLogo)
    // environment and post effects
    NIMBALO_COPY(studio) NIMBALO_COPY(envIntensity) NIMBALO_COPY(envYawDeg) NIMBALO_COPY(envPitchDeg)
    NIMBALO_COPY(envContrast) NIMBALO_COPY(envBackground) NIMBALO_COPY(lensBlur) NIMBALO_COPY(focusOffset)
    NIMBALO_COPY(bloom) NIMBALO_COPY(bloomThreshold) NIMBALO_COPY(bloomSpread) NIMBALO_COPY(screenLight)
    // pattern
    NIMBALO_COPY(pattern) NIMBALO_COPY(patternColor) NIMBALO_COPY(patternOpacity) NIMBALO_COPY(patternSize)
    NIMBALO_COPY(patternWeight) NIMBALO_COPY(patternRotationDeg)
    // background
    NIMBALO_COPY(bgVideoBlur) NIMBALO_COPY(bgVideoDim) NIMBALO_COPY(bgImageBlur) NIMBALO_COPY(bgImageDim)
    NIMBALO_COPY(bgGradient) NIMBALO_COPY(bgGradientAngleDeg) NIMBALO_COPY(bgBlend) NIMBALO_COPY(bgBlendColor)
    NIMBALO_COPY(bgBlendOpacity) NIMBALO_COPY(bgMotion) NIMBALO_COPY(bgMotionSpeed) NIMBALO_COPY(bgMotionAmount)
    NIMBALO_COPY(bgGrain) NIMBALO_COPY(grainWholeFrame) NIMBALO_COPY(vignette) NIMBALO_COPY(vignetteSoftness)
    NIMBALO_COPY(bgParallax)
    // clay and glow
    NIMBALO_COPY(clay) NIMBALO_COPY(clayColor) NIMBALO_COPY(glow) NIMBALO_COPY(glowColor)
#undef NIMBALO_COPY
}

}  // namespace nimbalo
