// Where things are in the rendered picture, answered by the preview's own
// renderer so that every answer matches what the preview shows.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>

#include "OstrelKit/media/PictureScaling.h"
#include "OstrelKit/preview/PreviewProbes.h"

namespace ostrel {

namespace {

std::optional<std::pair<float, float>> pairOf(const std::optional<std::vector<float>>& v) {
    if (!v || v->size() != 2) return std::nullopt;
    return std::pair{(*v)[0], (*v)[1]};
}

std::optional<Point> pointOf(const std::optional<std::vector<float>>& v) {
    if (!v || v->size() != 2) return std::nullopt;
    return Point{double((*v)[0]), double((*v)[1])};
}

}  // namespace

PreviewProbes::PreviewProbes(PreviewState& state, const PreviewExtras& extras) : s_(state), extras_(extras) {}

double PreviewProbes::contentOutputTime(double contentTime) const {
    return std::max(contentTime + s_.timeline().cardTiming().lead(), 0.0);
}

std::optional<std::pair<float, float>> PreviewProbes::screenPoint(double x, double y) {
    if (!s_.renderer) return std::nullopt;
    return pairOf(s_.renderer->screenPoint(s_.timeline().outputTime(s_.time.value()), float(x), float(y)));
}

std::optional<std::pair<float, float>> PreviewProbes::screenPoint(double contentTime, float x, float y) {
    if (!s_.renderer) return std::nullopt;
    return pairOf(s_.renderer->screenPoint(contentOutputTime(contentTime), x, y));
}

std::optional<Point> PreviewProbes::framePoint(float x, float y) {
    if (!s_.renderer) return std::nullopt;
    return pointOf(s_.renderer->framePoint(s_.timeline().outputTime(s_.time.value()), x, y));
}

std::optional<Point> PreviewProbes::framePoint(double contentTime, float x, float y) {
    if (!s_.renderer) return std::nullopt;
    return pointOf(s_.renderer->framePoint(contentOutputTime(contentTime), x, y));
}

std::optional<float> PreviewProbes::focusAt(float x, float y) {
    if (!s_.renderer) return std::nullopt;
    return s_.renderer->focusAt(s_.timeline().outputTime(s_.time.value()), x, y);
}

std::optional<Point> PreviewProbes::extraFramePoint(const Uuid& trackID, float x, float y) {
    const auto index = extras_.visibleIndex(trackID);
    if (!s_.renderer || !index) return std::nullopt;
    return pointOf(s_.renderer->extraFramePoint(uint32_t(*index), s_.timeline().outputTime(s_.time.value()), x, y));
}

std::optional<std::pair<float, float>> PreviewProbes::extraScreenPoint(const Uuid& trackID, double x, double y) {
    const auto index = extras_.visibleIndex(trackID);
    if (!s_.renderer || !index) return std::nullopt;
    return pairOf(s_.renderer->extraScreenPoint(uint32_t(*index), s_.timeline().outputTime(s_.time.value()), float(x), float(y)));
}

std::vector<DeviceSample> PreviewProbes::deviceSamples(const std::vector<double>& contentTimes,
                                                           OutputAspect aspect) {
    std::vector<DeviceSample> samples;
    if (!s_.renderer || contentTimes.empty()) return samples;
    const PixelSize size = ostrel::size(aspect, OutputPreset::hd1080);
    const float ratio = float(double(size.width) / double(std::max<int64_t>(size.height, 1)));
    std::vector<double> times;
    times.reserve(contentTimes.size());
    for (double t : contentTimes) times.push_back(contentOutputTime(t));
    const std::vector<float> outline = s_.renderer->deviceOutlines(times, ratio);
    if (outline.size() != 16 * times.size()) return samples;
    for (size_t i = 0; i < contentTimes.size(); ++i) {
        std::vector<Point> points;
        for (size_t k = 0; k < 8; ++k) {
            const float x = outline[16 * i + 2 * k], y = outline[16 * i + 2 * k + 1];
            if (std::isfinite(x) && std::isfinite(y)) points.push_back({double(x), double(y)});
        }
        if (points.size() != 8) continue;
        DeviceSample sample;
        sample.time = contentTimes[i];
        sample.screen.assign(points.begin(), points.begin() + 4);
        sample.body.assign(points.begin() + 4, points.end());
        sample.bodyBox = boundingBox(sample.body);
        samples.push_back(std::move(sample));
    }
    return samples;
}

namespace {

// Reads only what it is given, so it may run on any thread.
std::vector<PreviewPicture> framesOf(const std::optional<MediaInput>& media, double duration,
                                                 const std::vector<double>& times, int maxSize) {
    std::vector<PreviewPicture> answer(times.size());
    if (!media) return answer;
    if (media->isStill()) {
        std::fill(answer.begin(), answer.end(), media->picture);
        return answer;
    }
    const double last = std::max(duration - 0.05, 0.0);
    std::vector<double> clamped;
    for (double t : times) clamped.push_back(std::clamp(std::isfinite(t) ? t : 0.0, 0.0, last));
    // One forward pass over the asked times in order; equal milliseconds share a picture.
    std::map<int64_t, PreviewPicture> byMillisecond;
    for (double t : clamped) byMillisecond[std::llround(t * 1000)] = nullptr;
    auto source = media->makeSource(0, media->duration);
    if (source) {
        for (auto& [ms, picture] : byMillisecond) {
            auto frame = (*source)->frame(std::min(double(ms) / 1000, std::max(media->duration - 0.05, 0.0)));
            if (!frame || !*frame) continue;
            const Surface& s = **frame;
            auto copy = VideoFrame::make(int(s.width()), int(s.height()));
            if (!copy) continue;
            for (uint32_t y = 0; y < s.height(); ++y)
                std::copy_n(reinterpret_cast<const uint8_t*>(s.base() + y * s.bytesPerRow()), size_t(s.width()) * 4,
                            copy->row(int(y)));
            auto upright = turnedCounterclockwise(std::move(copy), (4 - media->quarterTurns % 4) % 4);
            picture = scaledToFit(std::move(upright), std::max(maxSize, 1), std::max(maxSize, 1));
        }
        (*source)->finish();
    }
    for (size_t i = 0; i < clamped.size(); ++i) answer[i] = byMillisecond[std::llround(clamped[i] * 1000)];
    return answer;
}

}  // namespace

std::vector<PreviewPicture> PreviewProbes::videoFrames(const std::vector<double>& times,
                                                                       int maxSize) const {
    return framesOf(s_.media, s_.duration.value(), times, maxSize);
}

Task<std::vector<PreviewPicture>> PreviewProbes::videoFrames(std::vector<double> times, int maxSize,
                                                                             CancelToken token) {
    // The worker reads its own copy: a load may replace the recording meanwhile.
    auto read = [media = s_.media, length = s_.duration.value(), times, maxSize] { return framesOf(media, length, times, maxSize); };
    const CancelToken both = token.childWith(s_.scope.token());
    std::vector<PreviewPicture> pictures(times.size());  // none where a picture cannot be read
    std::exception_ptr cancelled;
    try {
        pictures = co_await onWorker(s_.workers(), both, read);
    } catch (const Cancelled&) {
        cancelled = std::current_exception();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[preview] pictures of the recording couldn't be read: %s\n", e.what());
    }
    both.cancel();  // its parents forget it
    if (cancelled) std::rethrow_exception(cancelled);
    co_return pictures;
}

}  // namespace ostrel
