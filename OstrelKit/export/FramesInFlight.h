#pragma once
// The frames of an export drawn on several renderers at once and handed back
// in their order. The frames of a movie do not depend on one another, so a
// renderer (its own thread, its own GPU device) takes whichever frame is next
// in the queue. The thread that takes the frames reads each one's pictures
// from the sources, in frame order since the decoders only go forward, and
// queues them while it waits; at most `inFlight` frames are between being
// read and being taken, so what is held does not grow with the movie.
//
// A renderer that cannot be built leaves the frames to the others; only when
// none can be built does its error end the frames.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/FrameConversion.h"
#include "OstrelKit/media/SurfacePool.h"

namespace ostrel {

struct FramesPlan {
    uint32_t width = 0;
    uint32_t height = 0;
    bool tenBit = false;
    int64_t fps = 30;
    int64_t count = 0;         // frames 0 ... count - 1, frame i at i / fps
    double frameDuration = 0;  // the motion blur's frame; 0: one sample a frame
    size_t renderers = 2;      // at least 1; fewer where memory holds fewer (affordableRenderers)
    size_t inFlight = 0;       // 0: `aheadEach` a renderer
    size_t aheadEach = 2;      // frames in flight a renderer, where inFlight is 0
};

// A drawn frame: the converted picture when the frames were asked to be
// converted, else the rendered surface.
struct DrawnFrame {
    int64_t index = 0;
    std::shared_ptr<Surface> surface;
    av::FramePtr picture;
};

// The most an export should hold, its renderers, encoder and pictures
// together: a further renderer is built only within it.
inline constexpr uint64_t kExportMemoryBudget = uint64_t(1500) << 20;

// What an export of width x height frames on `renderers` renderers holds at
// its peak, estimated from what such exports were measured to hold.
uint64_t exportBytes(size_t renderers, uint32_t width, uint32_t height);

// How many of `wanted` renderers of width x height frames to build: the
// first always; a further one only while the export with it stays within
// `budget` and what is free (`available` bytes; none: unknown) holds the
// renderer twice over. A further renderer speeds an export up by far less
// than it weighs (at 3840x2160 about 1 GB for 8 % on three cores), and one
// that does not fit gets the whole export killed.
size_t affordableRenderers(size_t wanted, uint32_t width, uint32_t height, std::optional<uint64_t> available,
                           uint64_t budget = kExportMemoryBudget);

// MemAvailable of /proc/meminfo in bytes; none when it cannot be read.
std::optional<uint64_t> memoryAvailable();

class FramesInFlight {
public:
    // A renderer holding the job's scene, built on the thread that uses it.
    using MakeRenderer = std::function<std::unique_ptr<FrameRendererProtocol>()>;
    // A converter for one renderer's thread.
    using MakeConverter = std::function<Result<std::unique_ptr<FrameConverter>, ExportError>()>;

    // Opens the job's frame sources and starts the renderers' threads, each
    // building its renderer (the job's, all with one set of overlay
    // pictures, unless `make` is given) and, with `convert`, its converter.
    // The job must outlive the frames.
    static Result<std::unique_ptr<FramesInFlight>, ExportError> start(const ExportJob& job, const FramesPlan& plan,
                                                                      MakeConverter convert = {},
                                                                      MakeRenderer make = {});
    // Stops the renderers (a frame being drawn at its next sub-frame) and joins their threads.
    ~FramesInFlight();
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    // The next frame in order, reading and queueing frames ahead while it
    // waits; `cancelled` is asked before each read and every 10 ms of
    // waiting. Fails with the sources' errors, drawing's and converting's,
    // `cancelled`, or `writer` past the last frame; the engine's RenderError
    // (and any other exception of a renderer's thread) is thrown here. After
    // a failure every call fails the same way.
    Result<DrawnFrame, ExportError> next(const CancelCheck& cancelled);

    // Seconds the taking thread spent reading the sources, and waiting for
    // the next frame to be drawn.
    double readSeconds() const { return readSeconds_; }
    double waitSeconds() const { return waitSeconds_; }
    // Renderers built so far.
    size_t renderersBuilt() const;
    // Output surfaces made so far: what the frames in flight hold at most.
    size_t surfacesMade() const { return pool_ ? pool_->created() : 0; }

private:
    struct Work {
        int64_t index = 0;
        FramePictures pictures;
    };
    // How the frames ended early: an export error or a thread's exception.
    struct Failure {
        std::optional<ExportError> error;
        std::exception_ptr thrown;
    };

    // The overlays of one stretch of output time, drawn once for every
    // renderer: a renderer holds the pictures of its frame's stretch only.
    static constexpr double kOverlayStretch = 8.0;  // seconds
    using Stretch = int64_t;
    static Stretch stretchOf(double t);
    std::shared_ptr<const SceneOverlays> overlaysOf(Stretch stretch);

    FramesInFlight(const ExportJob& job, const FramesPlan& plan);
    Result<Ok, ExportError> readNext();
    void draw(MakeRenderer make, MakeConverter convert);
    void failWith(Failure failure);
    Result<DrawnFrame, ExportError> failed() const;

    const ExportJob& job_;
    FramesPlan plan_;
    std::unique_ptr<FrameSource> main_;
    std::unique_ptr<ExtraSources> extras_;
    std::shared_ptr<SurfacePool> pool_;
    bool ownOverlays_ = false;  // the job makes the renderers: their overlays are made here, a stretch at a time
    std::mutex overlaysLock_;   // guards the stretches
    std::map<Stretch, std::shared_ptr<const SceneOverlays>> stretches_;  // the latest few
    int64_t read_ = 0;   // frames read and queued
    int64_t taken_ = 0;  // frames handed out
    double readSeconds_ = 0;
    double waitSeconds_ = 0;
    // Set with stopping_: the frames being drawn stop between their
    // sub-frames, so a cancel does not wait for whole frames.
    std::atomic<bool> stop_{false};

    mutable std::mutex lock_;        // guards the members below
    std::condition_variable work_;   // a frame was queued, or the renderers stop
    std::condition_variable drawn_;  // a frame was drawn, or the frames failed
    std::deque<Work> queue_;
    std::map<int64_t, DrawnFrame> done_;
    std::optional<Failure> failure_;
    std::exception_ptr buildFailure_;  // the first renderer that could not be built
    size_t building_ = 0;
    size_t built_ = 0;
    bool stopping_ = false;

    std::vector<std::thread> threads_;  // "nimbalo.render", one per renderer
};

}  // namespace ostrel
