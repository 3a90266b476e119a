#include "OstrelKit/media/ScaledFrames.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {
constexpr double kLongestSide = 192;
constexpr double kUnknownFrameRate = 60;  // steps through footage that does not tell its rate

int evenCells(double side) { return std::max(8, 2 * int(std::round(side / 2))); }
}  // namespace

GridSize analysisSize(double width, double height) {
    const double longer = std::max(width, height);
    const double scale = longer > 0 ? std::min(1.0, kLongestSide / longer) : 1.0;
    return {evenCells(width * scale), evenCells(height * scale)};
}

ScaledFrames::ScaledFrames(const JoinedAsset& asset)
    : source_(asset),
      size_(analysisSize(asset.size.width, asset.size.height)),
      start_(asset.rangeStart),
      duration_(asset.duration()),
      step_(1 / (asset.frameRate > 0 ? asset.frameRate : kUnknownFrameRate)) {}

Result<std::optional<ScaledFrame>, ExportError> ScaledFrames::next(double gap, const std::function<void(const AVFrame*)>& decoded) {
    if (source_.asset().video.empty()) return std::optional<ScaledFrame>{};
    // Frames are asked for at every frame time; a frame shown twice comes once.
    for (;; ++k_) {
        const double at = double(k_) * step_;
        if (at >= duration_ - 1e-6 && k_ > 0) return std::optional<ScaledFrame>{};
        // Straight from the decoder to the small size: a full-size picture
        // in between costs more than the decoding itself.
        auto frame = source_.decodedAt(start_ + at);
        if (!frame) return fail(frame.error());
        if (lastSource_ && frame->source == lastSource_ && frame->time == lastTime_) continue;
        lastSource_ = frame->source;
        lastTime_ = frame->time;
        if (lastOut_ >= 0 && start_ + at - lastOut_ < gap) continue;
        lastOut_ = start_ + at;
        ++k_;
        if (decoded) decoded(frame->picture);
        auto small = converter_.convert(*frame->picture, size_.width, size_.height);
        if (!small) return fail(small.error());
        return std::optional<ScaledFrame>{ScaledFrame{start_ + at, std::move(*small)}};
    }
}

UprightFrames::UprightFrames(const JoinedAsset& asset, int largest)
    : source_(asset),
      largest_(largest),
      start_(asset.rangeStart),
      duration_(asset.duration()),
      quarterTurns_(asset.videoInfo().quarterTurns) {}

Result<std::shared_ptr<const VideoFrame>, ExportError> UprightFrames::at(double t) {
    if (source_.asset().video.empty()) return fail(ExportError::noVideoTrack());
    auto frame = source_.frameAt(start_ + std::clamp(t, 0.0, std::max(0.0, duration_ - 1e-3)));
    if (!frame) return fail(frame.error());
    if (!*frame) return fail(ExportError::reader("no frame at " + std::to_string(t) + " s"));
    const double w = (*frame)->width(), h = (*frame)->height();
    const double scale = std::min(1.0, largest_ / std::max(w, h));
    const int width = std::max(1, int(std::round(w * scale))), height = std::max(1, int(std::round(h * scale)));
    auto small = converter_.convert(*const_cast<VideoFrame&>(**frame).picture(), width, height);
    if (!small) return fail(small.error());
    // The stored picture turned the way the video shows it.
    return turnedCounterclockwise(std::shared_ptr<const VideoFrame>(std::move(*small)), (4 - quarterTurns_ % 4) % 4);
}

}  // namespace ostrel
