#pragma once
// Every field of the look, once, in record order, with its default:
//   FIELD(type, name, engine_name, default)   a field the engine also reads
//   CALLER_FIELD(type, name, default)         a field only callers see
// Style's members, its hash and its conversion into the engine are expanded
// from this list, so a field added here reaches each of them; copies that
// cannot be expanded from it (the engine's own record, the stored form)
// assert kStyleFieldCount and fail the build until they are brought along.

#define OSTREL_STYLE_FIELDS(FIELD, CALLER_FIELD) \
    FIELD(float, cornerRadius, corner_radius, 0.65f) \
    FIELD(float, deviceScale, device_scale, 0.78f) \
    FIELD(float, shadowSoftness, shadow_softness, 0.5f) \
    FIELD(float, shadowOpacity, shadow_opacity, 0.75f) \
    FIELD(float, lightAngleDeg, light_angle_deg, -35) \
    FIELD(float, reflection, reflection, 0) \
    FIELD(bool, flat, flat, false) \
    FIELD(bool, screenOnly, screen_only, false) \
    FIELD(float, screenCorner, screen_corner, 0.02f) \
    FIELD(float, motionSpeed, motion_speed, 1) \
    FIELD(float, motionBounce, motion_bounce, 0.5f) \
    FIELD(float, rippleSize, ripple_size, 0.4f) \
    FIELD(Rgb, rippleColor, ripple_color, {1, 1, 1}) \
    FIELD(bool, rippleAutoColor, ripple_auto_color, true) \
    FIELD(bool, hideIndicators, hide_indicators, false) \
    FIELD(float, autoZoom, auto_zoom, 0) \
    FIELD(float, zoomHold, zoom_hold, 1) \
    FIELD(float, motionDelay, motion_delay, 0) \
    FIELD(float, deviceX, device_x, 0) \
    FIELD(float, deviceY, device_y, 0) \
    FIELD(float, deviceYawDeg, device_yaw_deg, 0) \
    FIELD(float, devicePitchDeg, device_pitch_deg, 0) \
    FIELD(float, deviceRollDeg, device_roll_deg, 0) \
    CALLER_FIELD(std::string, deviceModel, {}) \
    FIELD(DeviceColor, deviceColor, device_color, DeviceColor::silver) \
    FIELD(DeviceSize, deviceSize, device_size, DeviceSize::pro) \
    FIELD(Foldcast, foldcast, foldcast, Foldcast::open) \
    FIELD(float, duoFoldDeg, duo_fold_deg, 180) \
    FIELD(bool, lidIntro, lid_intro, true) \
    FIELD(bool, deviceLogo, device_logo, true) \
    FIELD(float, islandWidth, island_width, 0) \
    FIELD(float, islandHeight, island_height, 0) \
    FIELD(float, islandY, island_y, 0) \
    FIELD(Studio, studio, studio, Studio::soft) \
    FIELD(float, envIntensity, env_intensity, 1) \
    FIELD(float, envYawDeg, env_yaw_deg, 0) \
    FIELD(float, envPitchDeg, env_pitch_deg, 0) \
    FIELD(float, envContrast, env_contrast, 1) \
    FIELD(bool, envBackground, env_background, false) \
    FIELD(float, motionBlur, motion_blur, 0.5f) \
    FIELD(float, lensBlur, lens_blur, 0) \
    FIELD(float, focusOffset, focus_offset, 0) \
    FIELD(float, bloom, bloom, 0) \
    FIELD(float, bloomThreshold, bloom_threshold, 0.85f) \
    FIELD(float, bloomSpread, bloom_spread, 0.5f) \
    FIELD(float, screenLight, screen_light, 0) \
    FIELD(BackgroundPattern, pattern, pattern, BackgroundPattern::none) \
    FIELD(Rgb, patternColor, pattern_color, {1, 1, 1}) \
    FIELD(float, patternOpacity, pattern_opacity, 0.12f) \
    FIELD(float, patternSize, pattern_size, 0.04f) \
    FIELD(float, patternWeight, pattern_weight, 0.18f) \
    FIELD(float, patternRotationDeg, pattern_rotation_deg, 0) \
    FIELD(float, bgVideoBlur, bg_video_blur, 0.25f) \
    FIELD(float, bgVideoDim, bg_video_dim, 0.2f) \
    FIELD(float, bgImageBlur, bg_image_blur, 0) \
    FIELD(float, bgImageDim, bg_image_dim, 0) \
    FIELD(GradientKind, bgGradient, bg_gradient, GradientKind::linear) \
    FIELD(float, bgGradientAngleDeg, bg_gradient_angle_deg, 10) \
    FIELD(BackgroundBlend, bgBlend, bg_blend, BackgroundBlend::none) \
    FIELD(Rgb, bgBlendColor, bg_blend_color, {0.36f, 0.42f, 0.98f}) \
    FIELD(float, bgBlendOpacity, bg_blend_opacity, 0.45f) \
    FIELD(BackgroundMotion, bgMotion, bg_motion, BackgroundMotion::none) \
    FIELD(float, bgMotionSpeed, bg_motion_speed, 1) \
    FIELD(float, bgLoop, bg_loop, 0) \
    FIELD(float, bgMotionAmount, bg_motion_amount, 1) \
    FIELD(float, bgGrain, bg_grain, 0) \
    FIELD(bool, grainWholeFrame, grain_whole_frame, false) \
    FIELD(float, vignette, vignette, 0) \
    FIELD(float, vignetteSoftness, vignette_softness, 0.5f) \
    FIELD(float, bgParallax, bg_parallax, 0) \
    FIELD(bool, clay, clay, false) \
    FIELD(Rgb, clayColor, clay_color, {0.93f, 0.93f, 0.92f}) \
    FIELD(bool, scrollScreen, scroll_screen, true) \
    FIELD(float, scrollTravel, scroll_travel, 0) \
    FIELD(float, scrollStart, scroll_start, 0) \
    FIELD(float, scrollDuration, scroll_duration, 0) \
    FIELD(bool, shadowBelow, shadow_below, false) \
    FIELD(float, shadowDistance, shadow_distance, 1) \
    FIELD(bool, shadowTinted, shadow_tinted, false) \
    FIELD(Rgb, shadowTint, shadow_tint, {0, 0, 0}) \
    FIELD(float, glow, glow, 0) \
    FIELD(Rgb, glowColor, glow_color, {1, 0.62f, 0.25f}) \
    FIELD(float, cameraYawDeg, camera_yaw_deg, 0) \
    FIELD(float, cameraPitchDeg, camera_pitch_deg, 0) \
    FIELD(float, cameraPanX, camera_pan_x, 0) \
    FIELD(float, cameraPanY, camera_pan_y, 0) \
    FIELD(float, cameraDistance, camera_distance, 1) \
    FIELD(float, cameraLens, camera_lens, 1) \
    FIELD(Stage, stage, stage, Stage::none) \
    FIELD(bool, stageProps, stage_props, true) \
    FIELD(uint32_t, stagePropMask, stage_prop_mask, 15) \
    FIELD(StageMood, stageMood, stage_mood, StageMood::auto_)
