#pragma once
// What the scene set-up operations keep inside an engine beyond the plain
// scene values: the device model and its picture, the environment map that
// replaces the studio light, the desk stage's key, the overlay layers on the
// GPU, and the recording of the foldable's outer screen. Also the pure rules
// those operations follow, so they can be checked without a GPU.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Style.h"
#include "engine/envmap/EnvMap.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/model/DeviceModel.h"
#include "engine/overlay/OverlayPicture.h"
#include "engine/render/DevicePictures.h"
#include "engine/scene/SceneStore.h"
#include "engine/stage/Stage.h"

namespace engine {

// The arguments the stage mesh was last built for.
struct StageKey {
    bool mat = false;
    uint8_t support = 0;
    uint32_t props = 0;
    int32_t x_offset = 0;  // thousandths of a world unit
    stage::StageStand companion;

    bool operator==(const StageKey&) const = default;
};

// An extra device as the desk stage sees it (a candidate for the companion stand).
struct StageCompanion {
    bool face_cam = false;
    bool screen_only = false;
    mesh::PhoneDims dims;
    float screen_aspect = 1;  // as shown on its screen
    float pos_x = 0;
    float pos_y = 0;
    float pos_z = 0;
    float scale = 1;
    float yaw_deg = 0;
};

// The stage arrangement for the scene and its extra devices (in list order).
StageKey stage_key(const SceneStore& scene, std::span<const StageCompanion> extras);

// Whether two looks give the device the same geometry: corner (as the body
// builder takes it), flat, screen only, screen corner, colour, size, pose,
// logo, island, and the hinge angle within 0.001 degrees.
bool same_geometry(const Style& a, const Style& b);

// The recording on the foldable's outer screen.
struct OuterScreen {
    float aspect = 0.6824687f;
    uint32_t quarter_turns = 0;

    bool operator==(const OuterScreen&) const = default;
};

// Which overlay pieces the frame encoder drew at each depth in the last
// sub-frame, for tests and diagnostics.
struct OverlayDraws {
    uint32_t front = 0;
    uint32_t back = 0;
    uint32_t scene = 0;
};

struct SetupState {
    std::shared_ptr<const model::DeviceModel> model;  // the primary device's, if any
    std::optional<GpuPicture> picture;                // when the model has a picture
    std::shared_ptr<const envmap::EnvMap> hdr;        // replaces the studio light while set
    Studio studio = Studio::soft;                     // the studio light bound while no map is set
    std::optional<StageKey> stage_key;                // none until the stage mesh is first built
    std::vector<GpuOverlay> overlays;
    std::vector<bool> overlay_flags;                  // this sub-frame's, one per overlay
    OverlayDraws overlay_draws;
    OuterScreen outer;
};

// The animated placement of every overlay at a frame (the first pass):
// absent where a layer is not shown, is a leader line, or is anchored to a
// point that cannot be seen.
std::vector<std::optional<OverlayEntry>> overlay_entries(std::span<const GpuOverlay> overlays,
                                                         const OverlayFrame& frame);

}  // namespace engine
