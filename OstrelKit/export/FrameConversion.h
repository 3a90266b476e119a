#pragma once
// Rendered surfaces as frames in an encoder's pixel format: premultiplied
// BGRA, or half-float RGBA for ten bits, into BT.709 limited range, the
// colour of a format that keeps alpha divided by it first. A converter is
// used by one thread at a time; converters on several threads convert
// different frames at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "OstrelBindings/Surface.h"
#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

class FrameConverter {
public:
    // For width x height surfaces of `surfaceFormat` (Surface::BGRA or
    // RGhA); `writer` errors when swscale has no such conversion.
    static Result<std::unique_ptr<FrameConverter>, ExportError> make(uint32_t surfaceFormat, int width, int height,
                                                                     AVPixelFormat target);

    // A frame made for this converter: the size, format and colour tags set,
    // its buffers allocated; null when memory runs out.
    av::FramePtr frame() const;
    // The surface's picture into `into`, a frame made by frame() and writable.
    void convert(const Surface& surface, AVFrame& into);
    // The same into a new frame; `writer` "out of memory" when none can be made.
    Result<av::FramePtr, ExportError> convert(const Surface& surface);

private:
    FrameConverter() = default;

    int width_ = 0, height_ = 0;
    AVPixelFormat target_ = AV_PIX_FMT_NONE;
    av::ScalePtr scale_;
    bool halfInput_ = false;
    bool straightAlpha_ = false;
    std::vector<uint16_t> wide_;  // 16-bit RGBA rows for half floats and straight alpha, made with the first
};

}  // namespace ostrel
