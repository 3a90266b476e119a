#pragma once
// A photographic scene frame: recordings composited onto the screens of a
// pre-rendered room through each screen's four corners.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gpu/Texture.h"
#include "engine/plate/Homography.h"
#include "engine/plate/PlateParams.h"

namespace engine::plate {

// One screen of the room.
struct PlateScreen {
    Corners corners{};                          // the recording's corners on the plate, see Homography.h
    std::optional<gpu::TextureView> recording;  // none: the screen is not drawn
    float aspect = 1;                           // the screen's width / height
    float spill_gain = 0;
    uint32_t quarter_turns = 0;                 // the recording's clockwise turns
    Vec4 crop{0, 0, 1, 1};                      // the shown part of the upright recording
};

struct PlateScene {
    gpu::TextureView plate;                 // the room
    gpu::TextureView matte;                 // the screens' mattes stacked top to bottom
    std::optional<gpu::TextureView> spill;  // the screens' glows side by side
    std::vector<PlateScreen> screens;       // the first four are drawn
    Vec4 view{0, 0, 1, 1};                  // the part of the plate the output shows
    float brightness = 1;
};

// What slot i of a frame draws: the screens that take part, each with its
// parameters, in screen order. A screen without a recording or whose corners
// give no mapping is left out and keeps its index.
struct PlatePlanEntry {
    uint32_t index = 0;
    PlateParams params;
};
std::vector<PlatePlanEntry> plan_plate(const PlateScene& scene);

}  // namespace engine::plate
