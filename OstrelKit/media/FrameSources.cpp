#include "OstrelKit/media/FrameSources.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/media/FootageAsset.h"
#include "OstrelKit/media/JoinedFrameSource.h"
#include "OstrelKit/media/MediaInput.h"

namespace ostrel {

namespace {
constexpr double kSpanTail = 0.1;        // read this far past a span's end
constexpr double kShortestLoop = 0.05;   // a loop this short or shorter is refused
constexpr double kTolerance = 1e-6;

double finiteOr0(double t) { return std::isfinite(t) ? t : 0; }

// A fresh pass over a joined asset: its own readers, decoding from the start.
FramesByTime passOver(const JoinedAsset& asset) {
    auto source = std::make_shared<JoinedFrameSource>(asset);
    return [source](double t) { return source->frameAt(t); };
}

// A single movie played from its start keeps the file's own clock.
bool keepsFileClock(const JoinedAsset& asset) {
    return asset.video.size() == 1 && !asset.video[0].still && asset.video[0].at == 0 &&
           asset.video[0].sourceIn == 0;
}
}  // namespace

// ---- VideoFrameSource

Result<std::unique_ptr<VideoFrameSource>, ExportError> VideoFrameSource::open(FramesByTime frames, double start,
                                                                              double seconds, bool sameClock,
                                                                              std::shared_ptr<SurfacePool> pool) {
    const double s = std::isnan(start) ? 0 : std::clamp(start, 0.0, 1e12);
    const double length = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, 1e12);
    std::unique_ptr<VideoFrameSource> source(new VideoFrameSource);
    source->frames_ = std::move(frames);
    source->pool_ = pool ? std::move(pool) : std::make_shared<SurfacePool>();
    source->end_ = s + length + kSpanTail;
    auto first = source->frames_(s);
    if (!first) return fail(first.error());
    if (!*first) return fail(ExportError::reader("no frame"));
    source->origin_ = sameClock ? std::max(s, (*first)->time) : s;
    if (auto shown = source->show(std::move(*first)); !shown) return fail(shown.error());
    return source;
}

SurfaceResult VideoFrameSource::frame(double time) {
    if (std::isnan(time)) time = 0;
    // Never back: an earlier time keeps the frame reached so far.
    if (!frames_ || time <= reached_) return current_;
    reached_ = time;
    const double at = std::min(origin_ + time, end_ - 2 * kTolerance);
    auto next = frames_(at);
    if (!next) return fail(next.error());
    return show(std::move(*next));
}

SurfaceResult VideoFrameSource::show(std::shared_ptr<const VideoFrame> frame) {
    if (!frame) return fail(ExportError::reader("no frame"));
    if (frame == decoded_ && current_) return current_;
    auto surface = pool_->copy(*frame);
    if (!surface) return fail(ExportError::pixelBuffer("cannot upload frame"));
    decoded_ = std::move(frame);
    current_ = std::move(surface);
    return current_;
}

// ---- LoopingFrameSource

Result<std::shared_ptr<LoopingFrameSource>, ExportError> LoopingFrameSource::open(const std::filesystem::path& file,
                                                                                std::shared_ptr<SurfacePool> pool) {
    auto joined = asset(Footage::single(file, 0));
    if (!joined) return fail(joined.error());
    if (joined->video.empty()) return fail(ExportError::noVideoTrack());
    const double duration = joined->duration();
    if (!(duration > kShortestLoop)) return fail(ExportError::reader("background video is empty"));
    std::shared_ptr<LoopingFrameSource> source(new LoopingFrameSource);
    source->asset_ = std::move(*joined);
    source->duration_ = duration;
    source->pool_ = pool ? std::move(pool) : std::make_shared<SurfacePool>();
    return source;
}

LoopingFrameSource::~LoopingFrameSource() {
    std::lock_guard guard(lock_);
    if (source_) source_->finish();
}

SurfaceResult LoopingFrameSource::frame(double time) {
    std::lock_guard guard(lock_);
    double local = std::fmod(std::max(finiteOr0(time), 0.0), duration_);
    if (!std::isfinite(local)) local = 0;
    if (source_ && local >= last_ - kTolerance) {
        last_ = local;
        return source_->frame(local);
    }
    // The loop wrapped (or the caller went back): a new pass from the start.
    if (source_) source_->finish();
    source_.reset();
    last_ = -1;
    ++passes_;
    auto pass = VideoFrameSource::open(passOver(asset_), 0, duration_, keepsFileClock(asset_), pool_);
    if (!pass) return fail(pass.error());
    source_ = std::move(*pass);
    last_ = local;
    return source_->frame(local);
}

int LoopingFrameSource::passes() const {
    std::lock_guard guard(lock_);
    return passes_;
}

// ---- OuterScreenSource

Result<std::shared_ptr<OuterScreenSource>, ExportError> OuterScreenSource::open(const std::filesystem::path& file,
                                                                              std::shared_ptr<SurfacePool> pool) {
    auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
    if (!media) return fail(media.error());
    auto source = std::make_shared<OuterScreenSource>();
    source->url_ = file;
    source->displayAspect_ = media->displayAspect;
    source->quarterTurns_ = media->quarterTurns;
    if (media->isStill()) {
        auto still = media->makeSource(0, media->duration, std::move(pool));
        if (!still) return fail(still.error());
        auto buffer = (*still)->frame(0);
        if (!buffer) return fail(buffer.error());
        source->stillBuffer_ = std::move(*buffer);
    } else {
        auto looping = LoopingFrameSource::open(file, std::move(pool));
        if (!looping) return fail(looping.error());
        source->looping_ = std::move(*looping);
    }
    return source;
}

SurfaceResult OuterScreenSource::frame(double time) {
    if (stillBuffer_) return stillBuffer_;
    return looping_->frame(time);
}

}  // namespace ostrel
