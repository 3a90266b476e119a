#pragma once
// Finds the touch-indicator dots that a simulator recording shows where the
// screen was touched, and returns them as finger tracks. Feed the frames in
// time order with pushFrame, then collect the result once with finish.
#include <cstdint>
#include <span>

#include "OstrelBindings/ScreenRecords.h"

namespace ostrel {

class TouchDetectorProtocol {
public:
    virtual ~TouchDetectorProtocol() = default;
    virtual DetectedTouches finish() = 0;
    virtual void pushFrame(float t, std::span<const uint8_t> pixels) = 0;
};

// Holds nothing but a handle to its engine-side object, which lives as long
// as this object or any call on it. Share it by std::shared_ptr; any thread.
class TouchDetector : public TouchDetectorProtocol {
public:
    struct NoHandle {};
    struct UnsafeFromHandle {};

    // A detector for frames of width x height pixels. A zero size gives a
    // detector that skips every frame.
    TouchDetector(uint32_t width, uint32_t height);
    // Takes over one reference the engine side has already counted.
    TouchDetector(UnsafeFromHandle, uint64_t handle) : handle_(handle) {}
    // No engine side; its operations must not be called.
    explicit TouchDetector(NoHandle) : handle_(0) {}
    ~TouchDetector() override;

    TouchDetector(const TouchDetector&) = delete;
    TouchDetector& operator=(const TouchDetector&) = delete;

    uint64_t handle() const { return handle_; }
    // One more reference to the engine side; returns the same handle.
    uint64_t cloneHandle() const;

    // The tracks, ordered by their first point, and the indicator radius as a
    // fraction of the frame height. A second call returns no tracks and 0.
    DetectedTouches finish() override;

    // One frame: 4 bytes a pixel (BGRA), rows of exactly width x 4 bytes from
    // the top; bytes beyond width x height x 4 are ignored, a shorter frame is
    // skipped. `t` is the frame's time in seconds.
    void pushFrame(float t, std::span<const uint8_t> pixels) override;

private:
    uint64_t handle_;
};

}  // namespace ostrel
