#pragma once
// Everything a renderer is built from, and the one source of defaults.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "OstrelBindings/BackgroundKind.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"

namespace ostrel {

// Member defaults are those of defaultRenderSettings, except the three sizes
// it takes as arguments.
struct RenderSettings {
    uint32_t width = 0;       // output width in pixels; every output surface has it
    uint32_t height = 0;      // output height in pixels
    float screenAspect = 0;   // width / height of the recording after its crop
    uint32_t msaa = 4;        // sample count of the scene passes
    MotionPreset preset = MotionPreset::tiltSlide;
    BackgroundKind background = BackgroundKind::gradient();
    Style style;
    float cropX = 0;          // crop of the recording, fractions of the upright picture
    float cropY = 0;
    float cropW = 1;
    float cropH = 1;
    bool tenBit = false;      // 16-bit float RGBA output instead of 8-bit BGRA
    Rgb bgTop = {0.36f, 0.42f, 0.98f};
    Rgb bgBottom = {0.09f, 0.07f, 0.25f};
    uint32_t inputQuarterTurns = 0;  // clockwise quarter turns that show the recording upright
    // The devices' ambient occlusion and self-shadow. Off only where a frame
    // must be cheap rather than exact (the playing preview's lighter frames).
    bool occlusion = true;
    // The lens blur's taps a pixel (2 to 64): fewer where a frame must be
    // cheap rather than exact, as the occlusion above (then no more than the
    // pixels its disc covers).
    uint32_t lensBlurTaps = 64;
    // The lens blur drawn at half the output's size and scaled back up: a
    // softer blur at about a quarter of its cost, as the taps above.
    bool lensBlurHalfSize = false;
    // At one sample a pixel, the lens blur in two passes that work out each
    // tap's blur from the depth where it lands: about as soft as the
    // half-size blur, cheaper still (wins over it), as the taps above.
    bool quickLensBlur = false;
    // The recording read on a 2 x 2 grid a pixel of the device's screen
    // instead of 3 x 3, as the taps above.
    bool coarseScreen = false;
    // The backdrop and the device's shadow drawn after the devices, only
    // where they show: the same picture to within rounding, as the taps above.
    bool backdropBehindDevices = false;
    // Draws on the device the editor's renderers share (their pipelines
    // compiled once) rather than one of its own, beside which it would draw
    // at the same time as the others (an export's).
    bool sharesDevice = false;
    // Draws on the device the short-lived pictures' renderers share (look
    // and template cards), open only while they draw and a while after: its
    // compiles and frames run beside the shared device's, never before the
    // preview's frames. Above sharesDevice.
    bool picturesDevice = false;

    bool operator==(const RenderSettings&) const = default;
};

// The default settings and look for an output of width x height pixels
// showing a recording of the given aspect. Cannot fail; any thread.
RenderSettings defaultRenderSettings(uint32_t width, uint32_t height, float screenAspect);

// The two colours of a background gradient picked from an RGBA picture
// (4 bytes a pixel, a trailing partial pixel ignored): element 0 for bgTop,
// element 1 for bgBottom. Always two elements.
std::vector<Rgb> autoBackgroundColors(std::span<const uint8_t> rgba);

}  // namespace ostrel

template <>
struct std::hash<ostrel::RenderSettings> {
    size_t operator()(const ostrel::RenderSettings& s) const noexcept;
};
