#pragma once
// Finds the grey touch indicators a screen recording shows where a finger
// touched, through the engine's TouchDetector, and returns them as a touch
// set in the footage's displayed orientation and on its own clock. Blocks;
// call it off the interface thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel::TouchDetection {

// Called after every frame fed, with the fraction done (0 to 1), on the
// caller's thread.
using Progress = std::function<void(double)>;

// Fails with the footage's reader errors, `noVideoTrack`, or `cancelled`
// once `cancel` is set.
Result<TouchSet, ExportError> detect(const Footage& footage, const Progress& progress = {},
                                     const std::atomic<bool>* cancel = nullptr);
// A movie file as a footage of one clip.
Result<TouchSet, ExportError> detect(const std::filesystem::path& movie, const Progress& progress = {},
                                     const std::atomic<bool>* cancel = nullptr);

struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const Size&) const = default;
};

// The size frames are decoded at: the displayed width brought to at most 240
// pixels (never enlarged), both sides even and at least 16.
Size decodeSize(double width, double height, uint32_t quarterTurns);

// Copies a picture into the detector's frame buffer of width x height x 4
// bytes; what the picture does not cover is cleared, so a smaller frame
// never shows pixels of the one before.
void fillFrame(std::span<uint8_t> buffer, Size size, const uint8_t* pixels, uint32_t width, uint32_t height,
               size_t bytesPerRow);

// Whether a frame at t is fed after one fed at `lastFed`: about 30 a second.
bool isFed(double t, double lastFed);

// The detector's result turned into the displayed orientation.
TouchSet displayed(const DetectedTouches& found, uint32_t quarterTurns, Size size);

}  // namespace ostrel::TouchDetection
