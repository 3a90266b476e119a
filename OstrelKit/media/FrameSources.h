#pragma once
// Sources that hand out, for a time, the surface to show: a picture held, a
// movie read forward over one span, a movie played in a loop (backgrounds,
// the foldable's outer screen). Surfaces come from a pool and are BGRA in
// the frames' stored orientation; a surface stays valid while it is held.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/JoinedAsset.h"
#include "OstrelKit/media/SurfacePool.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

using SurfaceResult = Result<std::shared_ptr<Surface>, ExportError>;

// Frames of a recording by its own time, from a joined source or a plan player.
using FramesByTime = std::function<Result<std::shared_ptr<const VideoFrame>, ExportError>(double)>;

// A source used by one owner, from one thread at a time.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The surface to show `time` seconds into the source.
    virtual SurfaceResult frame(double time) = 0;
    // Stops decoding; called once when done with the source.
    virtual void finish() = 0;
};

// One surface for every time.
class StillFrameSource : public FrameSource {
public:
    explicit StillFrameSource(std::shared_ptr<Surface> buffer) : buffer_(std::move(buffer)) {}
    SurfaceResult frame(double) override { return buffer_; }
    void finish() override {}
    const std::shared_ptr<Surface>& buffer() const { return buffer_; }

private:
    std::shared_ptr<Surface> buffer_;
};

// A span of a recording read strictly forward: the frame shown at t is the
// last one starting at or before origin + t (within a microsecond); before
// the span's first frame that frame, past its end its last. Asking for an
// earlier time than before returns the frame reached so far.
class VideoFrameSource : public FrameSource {
public:
    // Reads the span [start, start + seconds + 0.1) of `frames`; a start
    // below 0 or not a number counts as 0. `sameClock`: the frames' own
    // times are in the source's clock, so a recording that begins late
    // starts the span at its first frame. Fails with the reader's error, or
    // `reader` "no frame".
    static Result<std::unique_ptr<VideoFrameSource>, ExportError> open(FramesByTime frames, double start,
                                                                       double seconds, bool sameClock,
                                                                       std::shared_ptr<SurfacePool> pool);

    SurfaceResult frame(double time) override;
    void finish() override { frames_ = nullptr; }

    double origin() const { return origin_; }

private:
    VideoFrameSource() = default;
    SurfaceResult show(std::shared_ptr<const VideoFrame> frame);

    FramesByTime frames_;
    std::shared_ptr<SurfacePool> pool_;
    double origin_ = 0;
    double end_ = 0;       // source time past which nothing is read
    double reached_ = 0;   // the latest time asked for
    std::shared_ptr<const VideoFrame> decoded_;
    std::shared_ptr<Surface> current_;
};

// A movie played over and over. Each pass through the movie has its own
// forward reader; going back (the loop wrapped, or the caller went back)
// opens a new pass from the movie's start. Safe to use from several threads.
class LoopingFrameSource {
public:
    // Fails with `noVideoTrack`, the reader's errors, or `reader` "background
    // video is empty" for a movie of 0.05 s or less.
    static Result<std::shared_ptr<LoopingFrameSource>, ExportError> open(
        const std::filesystem::path& file, std::shared_ptr<SurfacePool> pool = nullptr);
    ~LoopingFrameSource();

    // The surface at any time from the start of the first pass (below 0 or
    // not a number: 0). A pass that fails to open leaves no pass behind and
    // reports its error; the next call tries again.
    SurfaceResult frame(double time);

    double duration() const { return duration_; }
    int passes() const;  // passes opened so far

private:
    LoopingFrameSource() = default;

    JoinedAsset asset_;
    double duration_ = 0;
    std::shared_ptr<SurfacePool> pool_;
    mutable std::mutex lock_;  // guards the members below
    std::unique_ptr<VideoFrameSource> source_;
    double last_ = -1;
    int passes_ = 0;
};

// The picture or movie on the foldable phone's outer screen. Adds no time
// offset of its own.
class OuterScreenSource {
public:
    // Errors of opening the media, its first frame or its loop.
    static Result<std::shared_ptr<OuterScreenSource>, ExportError> open(
        const std::filesystem::path& file, std::shared_ptr<SurfacePool> pool = nullptr);

    SurfaceResult frame(double time);

    const std::filesystem::path& url() const { return url_; }
    float displayAspect() const { return displayAspect_; }
    uint32_t quarterTurns() const { return quarterTurns_; }
    bool isStill() const { return stillBuffer_ != nullptr; }

private:
    std::filesystem::path url_;
    float displayAspect_ = 1;
    uint32_t quarterTurns_ = 0;
    std::shared_ptr<LoopingFrameSource> looping_;
    std::shared_ptr<Surface> stillBuffer_;
};

}  // namespace ostrel
