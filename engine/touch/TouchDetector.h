#pragma once
// Recovers touches from a screen recording that shows the simulator's grey
// touch-indicator dots: finds the dots in each frame, links them across
// frames into finger tracks, and keeps the tracks that look like touches.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/touch/CircleFinder.h"
#include "engine/touch/TouchTrack.h"

namespace engine::touch_detect {

struct Track {
    std::vector<touch::TouchPoint> points;  // centres as frame fractions, y down
    uint64_t last_seen = 0;                 // frame counter of the last extension
    float radius = 0.0f;                    // pixels, smoothed
    bool fresh = false;                     // its dot had just appeared
    bool cut = false;                       // started on a cut frame

    // How far the track moves, robust to a few stray points.
    float travel() const;
};

struct DetectedTouches {
    std::vector<touch::TouchTrack> tracks;  // by time of the first point
    float radius = 0.0f;                    // indicator radius in frame heights

    bool operator==(const DetectedTouches&) const = default;
};

// Brightness plane of BGRA pixels: (0.3 b0 + 0.59 b1 + 0.11 b2) / 255.
void luma_of(std::span<const uint8_t> pixels, uint64_t count, std::vector<float>& out);

// Whether the dot's disc (0.7 of its radius) is grey.
bool is_grey(std::span<const uint8_t> pixels, uint32_t width, uint32_t height, const Circle& c);

class TouchDetector {
public:
    TouchDetector(uint32_t width, uint32_t height);

    // One BGRA frame at time t. A buffer shorter than width x height x 4
    // bytes, or a detector of zero size, ignores the frame entirely.
    void push_frame(float t, std::span<const uint8_t> pixels);

    // The accepted tracks and the indicator radius; consumes the detector.
    DetectedTouches finish() &&;

    uint64_t frames() const { return counter_; }
    // Bytes held by the per-frame buffers (planes, accumulator, edges).
    uint64_t buffer_bytes() const;

private:
    void link(const std::vector<Circle>& grey, float t, std::vector<bool>& used);
    void close_stale();
    bool is_fresh(const Circle& c) const;

    uint32_t w_, h_;
    CircleFinder finder_;
    std::vector<Track> active_, closed_;
    std::vector<Circle> prev_circles_;
    std::vector<float> plane_, prev_plane_;
    bool has_prev_ = false;
    uint64_t counter_ = 0;
    float first_t_ = std::numeric_limits<float>::quiet_NaN();
    float last_t_ = 0.0f;
    bool cut_ = false;
};

}  // namespace engine::touch_detect
