#include "OstrelKit/scenes/HeldVideo.h"

#include <algorithm>

namespace ostrel {

Result<std::unique_ptr<HeldVideo>, ExportError> HeldVideo::open(const std::filesystem::path& file, int64_t frames,
                                                                int64_t fps, std::shared_ptr<SurfacePool> pool) {
    // Opening once here checks the file; passes open their own readers.
    auto probe = FrameReader::open(file);
    if (!probe) {
        if (probe.error().kind == ExportError::Kind::noVideoTrack)
            return fail(ExportError::reader(file.filename().string() + " has no video (in the scene at " +
                                            file.parent_path().string() + ")"));
        return fail(probe.error());
    }
    std::unique_ptr<HeldVideo> video(new HeldVideo);
    video->file_ = file;
    video->frames_ = std::max<int64_t>(frames, 1);
    video->fps_ = std::max<int64_t>(fps, 1);
    video->pool_ = pool ? std::move(pool) : std::make_shared<SurfacePool>();
    return video;
}

Result<Ok, ExportError> HeldVideo::restart() {
    reader_.reset();
    decoded_.reset();
    shown_.reset();
    auto reader = FrameReader::open(file_);
    if (!reader) return fail(reader.error());
    reader_ = std::move(*reader);
    ++passes_;
    return Ok{};
}

SurfaceResult HeldVideo::frame(int64_t index) {
    std::lock_guard guard(lock_);
    const int64_t i = std::clamp<int64_t>(index, 0, frames_ - 1);
    if (!reader_ || i < last_ || i > last_ + 2 * fps_) {
        if (auto started = restart(); !started) return fail(started.error());
    }
    last_ = i;
    // The frame showing at the middle of frame i.
    const double middle = (double(i) + 0.5) / double(fps_);
    auto picture = reader_->frameAt(middle);
    if (!picture || !*picture) {
        reader_.reset();
        decoded_.reset();
        shown_.reset();
        if (!picture) return fail(picture.error());
        return fail(ExportError::reader("the scene's video has no picture at frame " + std::to_string(i)));
    }
    if (*picture != decoded_ || !shown_) {
        auto surface = pool_->copy(**picture);
        if (!surface) return fail(ExportError::pixelBuffer("cannot upload frame"));
        decoded_ = std::move(*picture);
        shown_ = std::move(surface);
    }
    return shown_;
}

int HeldVideo::passes() const {
    std::lock_guard guard(lock_);
    return passes_;
}

}  // namespace ostrel
