#include "OstrelKit/media/PictureScaling.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

std::shared_ptr<const VideoFrame> scaled(const VideoFrame& frame, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto out = VideoFrame::make(width, height);
    if (!out || frame.width() <= 0 || frame.height() <= 0) return nullptr;
    const bool shrinking = width <= frame.width() && height <= frame.height();
    av::ScalePtr sws(sws_getContext(frame.width(), frame.height(), AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_BGRA,
                                    (shrinking ? SWS_AREA : SWS_BICUBIC) | SWS_ACCURATE_RND, nullptr, nullptr,
                                    nullptr));
    if (!sws) return nullptr;
    const uint8_t* src[4] = {frame.row(0), nullptr, nullptr, nullptr};
    const int srcStride[4] = {frame.bytesPerRow(), 0, 0, 0};
    AVFrame* dst = out->picture();
    if (sws_scale(sws.get(), src, srcStride, 0, frame.height(), dst->data, dst->linesize) != height) return nullptr;
    out->time = frame.time;
    return out;
}

std::shared_ptr<const VideoFrame> scaledToFit(std::shared_ptr<const VideoFrame> frame, int maxWidth, int maxHeight) {
    if (!frame || frame->width() <= 0 || frame->height() <= 0) return frame;
    const double s = std::min({double(maxWidth) / frame->width(), double(maxHeight) / frame->height(), 1.0});
    if (s >= 1) return frame;
    const int w = std::max(1, int(std::lround(frame->width() * s)));
    const int h = std::max(1, int(std::lround(frame->height() * s)));
    auto out = scaled(*frame, w, h);
    return out ? out : frame;
}

}  // namespace ostrel
