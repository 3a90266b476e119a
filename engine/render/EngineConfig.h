#pragma once
// What an engine is built from, and why building one can fail.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Style.h"
#include "engine/gpu/Types.h"
#include "engine/model/DeviceModel.h"
#include "engine/motion/Preset.h"
#include "engine/scene/SceneStore.h"

namespace engine {

// A background picture: 8-bit RGBA, rows from the top.
struct BackgroundImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    bool operator==(const BackgroundImage&) const = default;
};

struct EngineConfig {
    uint32_t width = 1;  // output size in pixels, 1..kMaxOutputSide each
    uint32_t height = 1;
    float screen_aspect = 1;  // width / height of the recording as displayed
    uint32_t msaa = 1;        // sample count of the scene pass: 1, 2, 4 or 8
    gpu::TextureFormat output_format = gpu::TextureFormat::Bgra8UnormSrgb;
    ScreenCrop crop;          // already clamped to the picture
    Style style;
    motion::Preset preset = motion::Preset::TiltSlide;
    BackgroundMode background = BackgroundMode::gradient;
    std::optional<BackgroundImage> background_image;
    // The device the look asks for, when it is a model rather than the
    // procedural body; its screen's shape then wins over screen_aspect.
    std::shared_ptr<const model::DeviceModel> loaded_model;
    Rgb bg_top;     // sRGB
    Rgb bg_bottom;  // sRGB
    uint32_t input_quarter_turns = 0;  // 0..3
    // The occlusion passes (the devices' ambient occlusion and key-light
    // self-shadow); without them every device pixel is drawn fully lit.
    bool occlusion = true;
    // Taps of the lens blur's disc (2 to 64): fewer draw a coarser blur of
    // the same reach, for frames that must be cheap rather than exact; under
    // 64, no more than the pixels the disc covers.
    uint32_t lens_blur_taps = 64;
    // The lens blur drawn at half the output's size and scaled back up, as
    // cheap frames may (about a quarter of its cost).
    bool lens_blur_half_size = false;
    // At one sample, the lens blur in two passes, each tap's circle of
    // confusion worked out from the depth where it lands: about as soft as
    // the half-size blur at three passes fewer, for cheap frames (wins over
    // lens_blur_half_size).
    bool quick_lens_blur = false;
    // The recording read on a 2 x 2 grid a screen pixel instead of 3 x 3, as
    // cheap frames may: a screen a little less smoothed, at under half its reads.
    bool coarse_screen = false;
    // For tests and benchmarks: rows of each band the multisampled scene is
    // drawn in (its height or more: whole); 0: as the frame's size and the
    // device choose (bands only for large frames on the software renderer).
    // Pictures must not differ.
    uint32_t scene_band_rows = 0;
    // Without a stage, the backdrop and the device's shadow drawn after the
    // devices and only where they show (a close-up's device hides most of
    // both): the same picture to within rounding, for cheap frames; the exact
    // frame keeps its order, to the bit.
    bool backdrop_behind_devices = false;

    bool operator==(const EngineConfig&) const = default;
};

// The largest output side: the texture size every GPU the engine runs on has.
inline constexpr uint32_t kMaxOutputSide = 8192;

struct EngineError {
    enum class Kind {
        Adapter,       // no GPU to run on
        Device,        // the GPU refused to open a device
        InvalidInput,  // a size or sample count the engine cannot draw
    };
    Kind kind = Kind::Adapter;
    std::string reason;  // the GPU layer's text, or what is wrong with the input

    // The text a caller shows.
    std::string display() const;
    bool operator==(const EngineError&) const = default;
};

// Why `config` cannot be drawn at all (a zero or oversized side, a sample
// count that is not 1, 2, 4 or 8), before any GPU is opened.
std::optional<EngineError> check_config(const EngineConfig& config);

}  // namespace engine
