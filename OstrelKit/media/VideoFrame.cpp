#include "OstrelKit/media/VideoFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "OstrelKit/media/SurfacePool.h"

namespace ostrel {

std::shared_ptr<VideoFrame> VideoFrame::make(int width, int height) {
    auto frame = std::make_shared<VideoFrame>();
    frame->picture_.reset(av_frame_alloc());
    if (!frame->picture_) return nullptr;
    AVFrame* p = frame->picture_.get();
    p->format = AV_PIX_FMT_BGRA;
    p->width = width;
    p->height = height;
    if (av_frame_get_buffer(p, 64) < 0) return nullptr;
    return frame;
}

namespace {

constexpr int kRowAlignment = 64;
// As the library's own frames: room past the last row for vector writes.
constexpr size_t kTail = 256;

struct Handed {
    std::shared_ptr<FrameShelf> shelf;
    uint8_t* memory;
};

void handBack(void* opaque, uint8_t*) {
    std::unique_ptr<Handed> handed(static_cast<Handed*>(opaque));
    FrameShelf& shelf = *handed->shelf;
    {
        std::lock_guard guard(shelf.lock);
        if (shelf.idle.size() < FrameShelf::kKept) {
            shelf.idle.push_back(handed->memory);
            return;
        }
    }
    av_free(handed->memory);
}

}  // namespace

FrameShelf::~FrameShelf() {
    for (uint8_t* m : idle) av_free(m);
}

std::shared_ptr<VideoFrame> VideoFrame::make(int width, int height, const std::shared_ptr<FrameShelf>& shelf) {
    if (width <= 0 || height <= 0) return nullptr;
    const int rowBytes = (width * 4 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    const size_t bytes = size_t(rowBytes) * size_t(height) + kTail;
    uint8_t* memory = nullptr;
    {
        std::lock_guard guard(shelf->lock);
        if (shelf->bytes != bytes) {
            // Another size: the kept ones will not serve again.
            for (uint8_t* m : shelf->idle) av_free(m);
            shelf->idle.clear();
            shelf->bytes = bytes;
        }
        if (!shelf->idle.empty()) {
            memory = shelf->idle.back();
            shelf->idle.pop_back();
        }
    }
    if (!memory) memory = static_cast<uint8_t*>(av_malloc(bytes));
    if (!memory) return nullptr;
    auto handed = std::make_unique<Handed>(Handed{shelf, memory});
    AVBufferRef* buffer = av_buffer_create(memory, bytes, handBack, handed.get(), 0);
    if (!buffer) {
        av_free(memory);
        return nullptr;
    }
    handed.release();  // the buffer's own now
    return wrap(buffer, width, height, rowBytes);
}

std::shared_ptr<VideoFrame> VideoFrame::wrap(AVBufferRef* buffer, int width, int height, int rowBytes) {
    auto frame = std::make_shared<VideoFrame>();
    frame->picture_.reset(av_frame_alloc());
    if (!frame->picture_) {
        av_buffer_unref(&buffer);
        return nullptr;
    }
    AVFrame* p = frame->picture_.get();
    p->format = AV_PIX_FMT_BGRA;
    p->width = width;
    p->height = height;
    p->buf[0] = buffer;
    p->data[0] = buffer->data;
    p->linesize[0] = rowBytes;
    return frame;
}

namespace {
void letSurfaceGo(void* opaque, uint8_t*) { delete static_cast<std::shared_ptr<Surface>*>(opaque); }
}  // namespace

std::shared_ptr<VideoFrame> VideoFrame::over(std::shared_ptr<Surface> surface) {
    if (!surface || surface->pixelFormat() != Surface::BGRA ||
        surface->bytesPerRow() > uint64_t(std::numeric_limits<int>::max()) ||
        surface->width() > uint32_t(std::numeric_limits<int>::max()) ||
        surface->height() > uint32_t(std::numeric_limits<int>::max()))
        return nullptr;
    auto* memory = reinterpret_cast<uint8_t*>(surface->base());
    // The buffer holds the surface too: a reference to the picture taken
    // elsewhere keeps its pixels.
    auto held = std::make_unique<std::shared_ptr<Surface>>(surface);
    AVBufferRef* buffer = av_buffer_create(memory, surface->allocationSize(), letSurfaceGo, held.get(), 0);
    if (!buffer) return nullptr;
    held.release();  // the buffer's own now
    auto frame = wrap(buffer, int(surface->width()), int(surface->height()), int(surface->bytesPerRow()));
    if (frame) frame->surface_ = std::move(surface);
    return frame;
}

std::shared_ptr<const VideoFrame> turnedCounterclockwise(std::shared_ptr<const VideoFrame> frame,
                                                         uint32_t quarterTurns) {
    const uint32_t t = quarterTurns % 4;
    if (t == 0 || !frame) return frame;
    const int w = frame->width(), h = frame->height();
    auto out = VideoFrame::make(t == 2 ? w : h, t == 2 ? h : w);
    if (!out) return frame;  // unturned beats nothing
    out->time = frame->time;
    for (int oy = 0; oy < out->height(); ++oy) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(out->row(oy));
        for (int ox = 0; ox < out->width(); ++ox) {
            // Counter-clockwise: the top edge becomes the left edge.
            int sx = 0, sy = 0;
            if (t == 1) sx = w - 1 - oy, sy = ox;
            else if (t == 2) sx = w - 1 - ox, sy = h - 1 - oy;
            else sx = oy, sy = h - 1 - ox;
            std::memcpy(&dst[ox], frame->row(sy) + size_t(sx) * 4, 4);
        }
    }
    return out;
}

FrameSize fittedWithin(int width, int height, int longestSide) {
    const int longer = std::max(width, height);
    if (longestSide <= 0 || longer <= longestSide) return {width, height};
    const double s = double(longestSide) / longer;
    const auto even = [s](int side) { return std::max(2, int(2 * std::floor(s * side / 2 + 0.5))); };
    const int most = std::max(2, longestSide / 2 * 2);
    return {std::min(even(width), most), std::min(even(height), most)};
}

BgraConverter::BgraConverter(std::shared_ptr<SurfacePool> pool) : pool_(std::move(pool)) {}

std::shared_ptr<VideoFrame> BgraConverter::picture(int width, int height) {
    if (pool_ && pool_->pixelFormat() == Surface::BGRA)
        return VideoFrame::over(pool_->take(uint32_t(width), uint32_t(height)));
    if (!shelf_) shelf_ = std::make_shared<FrameShelf>();
    return VideoFrame::make(width, height, shelf_);
}

Result<std::shared_ptr<VideoFrame>, ExportError> BgraConverter::convert(const AVFrame& src) {
    return convert(src, src.width, src.height);
}

Result<std::shared_ptr<VideoFrame>, ExportError> BgraConverter::convert(const AVFrame& src, int width, int height) {
    const auto failed = [] { return fail(ExportError::reader("cannot convert frame")); };
    if (width <= 0 || height <= 0) return failed();
    auto out = picture(width, height);
    if (!out) return failed();
    const bool shrinking = width < src.width || height < src.height;
    SwsContext* ctx = sws_getCachedContext(scaler_.release(), src.width, src.height,
                                           AVPixelFormat(src.format), width, height,
                                           AV_PIX_FMT_BGRA, shrinking ? SWS_AREA : SWS_BILINEAR,
                                           nullptr, nullptr, nullptr);
    scaler_.reset(ctx);
    if (!ctx) return failed();
    // Follow the frame's own matrix and range; untagged frames get the default.
    const int space = src.colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(src.colorspace);
    const int fullRange = src.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    int *inv = nullptr, *table = nullptr, srcRange = 0, dstRange = 0, brightness = 0, contrast = 0,
        saturation = 0;
    if (sws_getColorspaceDetails(ctx, &inv, &srcRange, &table, &dstRange, &brightness, &contrast,
                                 &saturation) >= 0)
        sws_setColorspaceDetails(ctx, sws_getCoefficients(space), fullRange || srcRange, table,
                                 1, brightness, contrast, saturation);
    AVFrame* dst = out->picture();
    if (sws_scale(ctx, src.data, src.linesize, 0, src.height, dst->data, dst->linesize) != height) return failed();
    return out;
}

}  // namespace ostrel
