// The numbers the engine writes into the uniforms for the look's choices,
// named as the engine's own enums name them (Stage and StageMood in
// engine/Style.h; Variants.cpp checks that they still agree).
#ifndef KINDS_GLSL
#define KINDS_GLSL

const int STAGE_CONCRETE = 1;
const int STAGE_WALNUT = 2;
const int STAGE_OAK = 3;
const int STAGE_OBSIDIAN = 4;
const int STAGE_LOFT = 5;
const int STAGE_MIDNIGHT = 6;

const int MOOD_DAYLIGHT = 1;
const int MOOD_GOLDEN_HOUR = 2;
const int MOOD_NIGHT = 3;

#endif
