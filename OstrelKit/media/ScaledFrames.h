#pragma once
// The frames of a joined recording in time order, shrunk for analysis: at
// most 192 pixels on the longer side, in the stored orientation, as BGRA.
// A frame shown for several frame times comes once. Blocks; owned and used
// by one thread at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "OstrelKit/media/JoinedAsset.h"
#include "OstrelKit/media/JoinedFrameSource.h"

namespace ostrel {

struct GridSize {
    int width = 0;
    int height = 0;
    bool operator==(const GridSize&) const = default;
};

// The analysis size of a stored picture: the longer side brought to at most
// 192 (never enlarged), each side even (halves away from zero), at least 8.
GridSize analysisSize(double width, double height);

struct ScaledFrame {
    double t = 0;  // joined source time, seconds
    std::shared_ptr<const VideoFrame> picture;  // grid width x height
};

class ScaledFrames {
public:
    explicit ScaledFrames(const JoinedAsset& asset);

    GridSize size() const { return size_; }
    // The next frame at least `gap` seconds after the one handed out before
    // (frames in between are passed by unconverted); none at the end.
    // `decoded` sees the full-size decoded picture of the frame handed out,
    // before it is shrunk. Reading errors pass through.
    Result<std::optional<ScaledFrame>, ExportError> next(double gap = 0,
                                                         const std::function<void(const AVFrame*)>& decoded = {});

private:
    JoinedFrameSource source_;
    GridSize size_;
    double start_ = 0;
    double duration_ = 0;
    double step_ = 1.0 / 60;
    int64_t k_ = 0;
    // The frame handed out last, by its source and time.
    const void* lastSource_ = nullptr;
    double lastTime_ = 0;
    double lastOut_ = -1;  // joined time of the frame handed out last
    BgraConverter converter_;
};

// Frames of a joined recording at chosen times, as displayed (the video's
// transform applied) and shrunk to fit a square of `largest` pixels. The
// frame shown at the time is given, so it is never more than one frame
// interval away. Blocks; owned and used by one thread at a time.
class UprightFrames {
public:
    UprightFrames(const JoinedAsset& asset, int largest);

    double duration() const { return duration_; }
    // The frame shown at t seconds of the recording (clamped into it); none
    // when it cannot be read.
    Result<std::shared_ptr<const VideoFrame>, ExportError> at(double t);

private:
    JoinedFrameSource source_;
    int largest_ = 0;
    double start_ = 0;
    double duration_ = 0;
    uint32_t quarterTurns_ = 0;
    BgraConverter converter_;
};

}  // namespace ostrel
