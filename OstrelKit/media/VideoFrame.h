#pragma once
// A decoded picture as it crosses into the renderer: 8-bit BGRA rows on
// 64-byte-aligned memory, in the stored (unturned) orientation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "OstrelKit/media/FFmpeg.h"

namespace ostrel {

struct FrameShelf;
class Surface;
class SurfacePool;

class VideoFrame {
public:
    VideoFrame() = default;
    // A frame of that size with undefined pixels; null when out of memory.
    static std::shared_ptr<VideoFrame> make(int width, int height);
    // The same over a buffer the shelf hands out and takes back.
    static std::shared_ptr<VideoFrame> make(int width, int height, const std::shared_ptr<FrameShelf>& shelf);
    // The same over a BGRA surface's pixels, the surface kept while the frame
    // lives; null for no surface or another format.
    static std::shared_ptr<VideoFrame> over(std::shared_ptr<Surface> surface);

    int width() const { return picture_ ? picture_->width : 0; }
    int height() const { return picture_ ? picture_->height : 0; }
    int bytesPerRow() const { return picture_ ? picture_->linesize[0] : 0; }
    const uint8_t* row(int y) const { return picture_->data[0] + ptrdiff_t(y) * bytesPerRow(); }
    uint8_t* row(int y) { return picture_->data[0] + ptrdiff_t(y) * bytesPerRow(); }
    AVFrame* picture() { return picture_.get(); }
    // The surface its pixels are in, for a frame made over one.
    const std::shared_ptr<Surface>& surface() const { return surface_; }

    double time = 0;  // presentation time in its own file, seconds

private:
    // A BGRA frame over the buffer's data, which it takes; null (the buffer
    // let go) when out of memory.
    static std::shared_ptr<VideoFrame> wrap(AVBufferRef* buffer, int width, int height, int rowBytes);

    av::FramePtr picture_;
    std::shared_ptr<Surface> surface_;
};

// Turns a picture counter-clockwise by quarter turns (taken modulo 4); the
// same frame comes back for no turn.
std::shared_ptr<const VideoFrame> turnedCounterclockwise(std::shared_ptr<const VideoFrame> frame,
                                                         uint32_t quarterTurns);

// The size a width x height picture is read at when it may be at most
// `longestSide` pixels on its longer side: its own size when it fits (or for
// 0), else shrunk keeping its shape, each side even and at least 2.
struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};
FrameSize fittedWithin(int width, int height, int longestSide);

// Pictures of one size handed back as their last holder lets go, kept for
// the next one: a 1080p recording playing makes thirty 8 MB pictures a
// second, and fresh ones each landed on other free pages of the heap, which
// grew by 120 MB between trims. Any thread; outlives its converter while
// pictures are out.
struct FrameShelf {
    static constexpr size_t kKept = 2;
    std::mutex lock;
    size_t bytes = 0;
    std::vector<uint8_t*> idle;
    ~FrameShelf();
};

// Converts decoded frames of any pixel format to BGRA, keeping its scaler
// while the source format and size stay the same.
class BgraConverter {
public:
    BgraConverter() = default;
    // Converts into surfaces taken from a BGRA pool, each picture made over
    // one: a reader whose pictures go to the screen as surfaces then copies
    // none of them (SurfacePool::copy hands the picture's own back).
    explicit BgraConverter(std::shared_ptr<SurfacePool> pool);

    Result<std::shared_ptr<VideoFrame>, ExportError> convert(const AVFrame& source);
    // The same, scaled to width x height on the way (averaging when shrinking).
    Result<std::shared_ptr<VideoFrame>, ExportError> convert(const AVFrame& source, int width, int height);

private:
    std::shared_ptr<VideoFrame> picture(int width, int height);

    av::ScalePtr scaler_;
    std::shared_ptr<FrameShelf> shelf_;
    std::shared_ptr<SurfacePool> pool_;
};

}  // namespace ostrel
