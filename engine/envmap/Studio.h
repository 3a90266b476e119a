#pragma once
// Studio light presets: procedurally drawn environment maps, a soft two-tone
// surround with a few bright white panels, built once per process.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "engine/Style.h"
#include "engine/envmap/EnvMap.h"

namespace engine::envmap {

// The look's preset: soft, strips, ring, rim, bright, halo.
using Studio = engine::Studio;

inline constexpr int kStudioCount = 6;

// One white light panel, seen on the plane that touches the unit sphere at `dir`.
struct Panel {
    std::array<float, 3> dir = {0.0f, 0.0f, 1.0f};  // unit direction of its centre
    std::array<float, 2> half_size = {0.5f, 0.5f};  // (h, v) on the tangent plane
    float roll = 0.0f;                              // radians about `dir`
    float intensity = 1.0f;                         // linear radiance added to R, G, B
    float softness = 0.5f;                          // share of the half extent the edge falls over
    bool elliptic = false;

    // What the panel adds in unit direction d (0 behind it or near its horizon).
    float weight(const std::array<float, 3>& d) const;

    bool operator==(const Panel&) const = default;
};

struct StudioLook {
    Color upper;
    Color lower;
    std::vector<Panel> panels;
};

// The gradient colours and panels of a preset.
const StudioLook& studio_look(Studio preset);

// The preset's two-tone surround in unit direction d: the lower colour up
// to d.y = -0.15, the upper from d.y = 0.1, a smoothstep between.
Color studio_gradient(Studio preset, const std::array<float, 3>& d);

// The linear colour of the preset's surround and panels in unit direction d.
Color studio_radiance(Studio preset, const std::array<float, 3>& d);

// The preset's 512 x 256 base level (four samples a texel).
Level studio_base(Studio preset);

// The shared map of a preset: on the first request read back from the file
// an earlier process of the same build kept (`kept_studio_file`), else
// drawn, built and kept there; then taken from a process-wide cache. The
// cache's lock is never held while a map is drawn, so two first requests at
// once may both draw; the first appended wins for every later request.
std::shared_ptr<const EnvMap> studio(Studio preset);

// Where a preset's map is kept for later processes of this build; none
// without a cache folder or a build ID.
std::optional<std::filesystem::path> kept_studio_file(Studio preset);
// The map in `file` when it is whole and holds `preset`'s map as this build
// of the engine keeps it; anything else is none.
std::optional<EnvMap> read_kept_studio(const std::filesystem::path& file, Studio preset);
// Writes `map` to `file` whole or not at all, and lets go of the oldest
// kept maps beyond the folder's few. False when it could not.
bool keep_studio(const std::filesystem::path& file, Studio preset, const EnvMap& map);

}  // namespace engine::envmap
