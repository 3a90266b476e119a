#pragma once
// One shot of a photographic scene as stored: a folder with "shot.json", a
// poster and the plate, matte and optional spill videos. Loading reads and
// checks "shot.json" only; the geometry operations answer which pack frame
// shows at a time, which screen each recording goes to and which part of
// the plate an output of another shape shows. A plain value.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

struct ScenePack {
    struct Screen {
        std::string id;
        float aspect = 1;     // width / height, above 0
        float spillGain = 0;  // 0 when the pack gives none
        // Per frame: x0 y0 x1 y1 x2 y2 x3 y3 (top-left, top-right,
        // bottom-right, bottom-left; fractions of the plate, y down).
        std::vector<std::vector<float>> corners;
        bool operator==(const Screen&) const = default;
    };

    // Frame rates beyond this are refused when loading.
    static constexpr int64_t kMaxFps = 1000;

    std::filesystem::path folder;
    std::string shot;
    int64_t width = 1;
    int64_t height = 1;
    int64_t fps = 1;
    int64_t frames = 1;
    std::vector<Screen> screens;
    std::filesystem::path plate;
    std::filesystem::path matte;
    std::optional<std::filesystem::path> spill;

    // Reads and checks the folder's "shot.json"; fails with a `reader` error
    // whose text says what is wrong with the pack.
    static Result<ScenePack, ExportError> load(const std::filesystem::path& folder);

    bool isPortrait() const { return width < height; }
    double duration() const { return double(frames) / double(fps); }
    double aspect() const { return double(width) / double(height); }
    std::filesystem::path poster() const { return folder / "poster.jpg"; }

    // The pack frame shown at t seconds: clamped to the pack, never looping.
    int64_t frameIndex(double t) const;
    // For each recording shape (the main recording first) the screen it
    // goes to; shorter than `shapes` when screens run out.
    std::vector<int64_t> screenOrder(const std::vector<float>& shapes,
                                     const std::optional<std::string>& preferred) const;
    // The part of the plate an output of `aspect` shows at t: x, y, width,
    // height in fractions of the plate, centred on screen `around` where it can.
    std::vector<float> view(double aspect, std::optional<int64_t> around, double t) const;

    bool operator==(const ScenePack&) const = default;
};

}  // namespace ostrel
