#include "OstrelKit/analysis/TouchDetection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "OstrelBindings/TouchDetector.h"
#include "OstrelKit/media/FootageAsset.h"
#include "OstrelKit/media/JoinedFrameSource.h"

namespace ostrel::TouchDetection {

namespace {
constexpr double kMaxWidth = 240;
constexpr double kFeedGap = 1.0 / 30 - 0.0001;
constexpr double kUnknownRate = 60;  // steps through footage that does not tell its rate

uint32_t evenSide(double side) { return uint32_t(std::max(16.0, 2 * std::round(side / 2))); }
}  // namespace

Size decodeSize(double width, double height, uint32_t quarterTurns) {
    const double displayed = quarterTurns % 2 == 1 ? height : width;
    const double scale = displayed > 0 ? std::min(kMaxWidth / displayed, 1.0) : 1.0;
    return {evenSide(width * scale), evenSide(height * scale)};
}

void fillFrame(std::span<uint8_t> buffer, Size size, const uint8_t* pixels, uint32_t width, uint32_t height,
               size_t bytesPerRow) {
    const size_t row = size_t(size.width) * 4;
    const uint32_t rows = std::min(size.height, height);
    const size_t copied = size_t(std::min(size.width, width)) * 4;
    for (uint32_t y = 0; y < rows; ++y) {
        uint8_t* dst = buffer.data() + y * row;
        std::memcpy(dst, pixels + y * bytesPerRow, copied);
        std::memset(dst + copied, 0, row - copied);
    }
    std::memset(buffer.data() + rows * row, 0, buffer.size() - rows * row);
}

bool isFed(double t, double lastFed) { return !(t - lastFed < kFeedGap); }

TouchSet displayed(const DetectedTouches& found, uint32_t quarterTurns, Size size) {
    TouchSet set;
    const uint32_t turns = quarterTurns % 4;
    set.indicatorRadius = found.radius;
    if (turns % 2 == 1) set.indicatorRadius = found.radius * float(size.height) / float(size.width);
    for (TouchTrack track : found.tracks) {
        for (TouchPoint& p : track.points) {
            const float x = p.x, y = p.y;
            if (turns == 1) p.x = 1 - y, p.y = x;
            else if (turns == 2) p.x = 1 - x, p.y = 1 - y;
            else if (turns == 3) p.x = y, p.y = 1 - x;
        }
        set.tracks.push_back(std::move(track));
    }
    set.source = set.tracks.empty() ? TouchSource::none : TouchSource::detected;
    return set;
}

Result<TouchSet, ExportError> detect(const Footage& footage, const Progress& progress,
                                     const std::atomic<bool>* cancel) {
    auto joined = asset(footage);
    if (!joined) return fail(joined.error());
    if (joined->video.empty()) return fail(ExportError::noVideoTrack());
    const VideoInfo info = joined->videoInfo();
    const Size size = decodeSize(joined->size.width, joined->size.height, info.quarterTurns);

    JoinedFrameSource source(*joined);
    TouchDetector detector(size.width, size.height);
    std::vector<uint8_t> buffer(size_t(size.width) * size.height * 4, 0);
    BgraConverter converter;
    double lastFed = -1;
    const double step = 1 / (joined->frameRate > 0 ? joined->frameRate : kUnknownRate);
    const void* lastSource = nullptr;
    double lastTime = 0;
    // Frames are asked for at every frame time; a frame shown twice is fed once.
    for (int64_t k = 0;; ++k) {
        const double at = double(k) * step;
        if (at >= info.duration - 1e-6 && k > 0) break;
        if (cancel && *cancel) return fail(ExportError::cancelled());
        auto frame = source.decodedAt(joined->rangeStart + at);
        if (!frame) return fail(frame.error());
        if (lastSource && frame->source == lastSource && frame->time == lastTime) continue;
        lastSource = frame->source;
        lastTime = frame->time;
        const double t = joined->rangeStart + at;
        if (!isFed(t, lastFed)) continue;

        // Decoded straight to the detector's size, never through a full-size picture.
        auto converted = converter.convert(*frame->picture, int(size.width), int(size.height));
        if (!converted) return fail(converted.error());
        const VideoFrame* small = converted->get();
        fillFrame(buffer, size, small->row(0), uint32_t(small->width()), uint32_t(small->height()),
                  size_t(small->bytesPerRow()));
        detector.pushFrame(float(t), buffer);
        if (progress) progress(std::min(t / std::max(info.duration, 0.01), 1.0));
        lastFed = t;
    }
    return displayed(detector.finish(), info.quarterTurns, size);
}

Result<TouchSet, ExportError> detect(const std::filesystem::path& movie, const Progress& progress,
                                     const std::atomic<bool>* cancel) {
    return detect(Footage{{FootageClip{movie, 0, 0}}}, progress, cancel);
}

}  // namespace ostrel::TouchDetection
