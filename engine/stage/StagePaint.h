#pragma once
// What every stage vertex carries besides its place: the surface it belongs
// to. The stage shading turns each material id into wood, felt, brass ... per
// stage kind and mood; colour and pbr stay zero on the stage.
#include "engine/geometry/RoundedShell.h"

namespace engine::stage {

// Material id, colour and pbr: the device geometry's surface triple.
using StagePaint = shell::Surface;

constexpr StagePaint paint(float material) { return {material, {}, {}}; }

inline constexpr float STAGE_DESK = 0;
inline constexpr float STAGE_WALL = 1;
inline constexpr float STAGE_MAT = 2;
inline constexpr float STAGE_TRIM = 3;
inline constexpr float STAGE_METAL = 4;
inline constexpr float STAGE_KEYCAP = 5;
inline constexpr float STAGE_TRACKPAD = 6;
inline constexpr float STAGE_CERAMIC = 7;
inline constexpr float STAGE_COFFEE = 8;
inline constexpr float STAGE_COASTER = 9;
inline constexpr float STAGE_CABLE = 10;
inline constexpr float STAGE_NOTEBOOK = 11;
inline constexpr float STAGE_PAGES = 12;
inline constexpr float STAGE_LAMP_SHADE = 13;
inline constexpr float STAGE_LAMP_GLOW = 14;
inline constexpr float STAGE_BRASS = 15;
inline constexpr float STAGE_PLANTER = 16;
inline constexpr float STAGE_FOLIAGE = 17;
inline constexpr float STAGE_ART = 18;
inline constexpr float STAGE_SHELF = 19;

}  // namespace engine::stage
