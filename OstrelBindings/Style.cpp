#include "OstrelBindings/Style.h"

size_t std::hash<ostrel::Style>::operator()(const ostrel::Style& s) const noexcept {
    return ostrel::hashFields(
        s.cornerRadius, s.deviceScale, s.shadowSoftness, s.shadowOpacity, s.lightAngleDeg,
        s.reflection, s.flat, s.screenOnly, s.screenCorner, s.motionSpeed, s.motionBounce,
        s.rippleSize, s.rippleColor, s.rippleAutoColor, s.hideIndicators, s.autoZoom, s.zoomHold,
        s.motionDelay, s.deviceX, s.deviceY, s.deviceYawDeg, s.devicePitchDeg, s.deviceRollDeg,
        s.deviceModel, s.deviceColor, s.deviceSize, s.foldcast, s.duoFoldDeg, s.lidIntro,
        s.deviceLogo, s.islandWidth, s.islandHeight, s.islandY, s.studio, s.envIntensity,
        s.envYawDeg, s.envPitchDeg, s.envContrast, s.envBackground, s.motionBlur, s.lensBlur,
        s.focusOffset, s.bloom, s.bloomThreshold, s.bloomSpread, s.screenLight, s.pattern,
        s.patternColor, s.patternOpacity, s.patternSize, s.patternWeight, s.patternRotationDeg,
        s.bgVideoBlur, s.bgVideoDim, s.bgImageBlur, s.bgImageDim, s.bgGradient,
        s.bgGradientAngleDeg, s.bgBlend, s.bgBlendColor, s.bgBlendOpacity, s.bgMotion,
        s.bgMotionSpeed, s.bgLoop, s.bgMotionAmount, s.bgGrain, s.grainWholeFrame, s.vignette,
        s.vignetteSoftness, s.bgParallax, s.clay, s.clayColor, s.scrollScreen, s.scrollTravel,
        s.scrollStart, s.scrollDuration, s.shadowBelow, s.shadowDistance, s.shadowTinted,
        s.shadowTint, s.glow, s.glowColor, s.cameraYawDeg, s.cameraPitchDeg, s.cameraPanX,
        s.cameraPanY, s.cameraDistance, s.cameraLens, s.stage, s.stageProps, s.stagePropMask,
        s.stageMood);
}
