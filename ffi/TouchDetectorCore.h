#pragma once
// The engine side of one TouchDetector: the engine's detector behind a lock,
// present from construction until the first finish().
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "OstrelBindings/ScreenRecords.h"
#include "engine/util/Num.h"
#include "ffi/Handle.h"

namespace ffi {

template <class Detector>
class TouchDetectorCore {
public:
    // A zero width or height gives a detector that refuses every frame: with
    // no pixels to cover, every buffer would pass the size test.
    TouchDetectorCore(uint32_t width, uint32_t height) : width_(width), height_(height) {
        if (width != 0 && height != 0) detector_.emplace(width, height);
    }

    // Hands the frame to the detector. A frame shorter than width x height x 4
    // bytes, or one after finish(), is skipped.
    void push_frame(float t, std::span<const uint8_t> pixels) {
        PoisonMutex::Guard guard(lock_);
        if (!detector_) return;
        if (pixels.size() < engine::num::byte_count(width_, height_)) return;
        detector_->push_frame(t, pixels);
    }

    // The tracks found and the indicator radius; no tracks and 0 once finished.
    ostrel::DetectedTouches finish() {
        PoisonMutex::Guard guard(lock_);
        std::optional<Detector> detector = std::exchange(detector_, std::nullopt);
        if (!detector) return {};
        auto found = std::move(*detector).finish();
        ostrel::DetectedTouches out;
        out.radius = found.radius;
        out.tracks.reserve(found.tracks.size());
        for (const auto& track : found.tracks) {
            ostrel::TouchTrack& copy = out.tracks.emplace_back();
            copy.points.reserve(track.points.size());
            for (const auto& p : track.points) copy.points.push_back({p.t, p.x, p.y});
        }
        return out;
    }

private:
    uint32_t width_;
    uint32_t height_;
    PoisonMutex lock_;
    std::optional<Detector> detector_;
};

}  // namespace ffi
