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

Result<std::optional<ScaledFrame>, ExportError> ScaledFrames::next() {
    if (source_.asset().video.empty()) return std::optional<ScaledFrame>{};
    // Frames are asked for at every frame time; a frame shown twice comes once.
    for (;; ++k_) {
        const double at = double(k_) * step_;
        if (at >= duration_ - 1e-6 && k_ > 0) return std::optional<ScaledFrame>{};
        auto frame = source_.frameAt(start_ + at);
        if (!frame) return fail(frame.error());
        if (*frame == previous_) continue;
        previous_ = *frame;
        ++k_;
        auto small = converter_.convert(*const_cast<VideoFrame&>(**frame).picture(), size_.width, size_.height);
        if (!small) return fail(small.error());
        return std::optional<ScaledFrame>{ScaledFrame{start_ + at, std::move(*small)}};
    }
}

}  // namespace ostrel
