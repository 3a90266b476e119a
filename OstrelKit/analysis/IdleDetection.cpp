#include "OstrelKit/analysis/IdleDetection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "OstrelKit/analysis/FrameLuma.h"
#include "OstrelKit/analysis/VisibleChange.h"
#include "OstrelKit/media/AudioMixBuilder.h"
#include "OstrelKit/media/FootageAsset.h"
#include "OstrelKit/media/ScaledFrames.h"

namespace ostrel::IdleDetection {

namespace {

constexpr double kStartZone = 0.2;    // a pause beginning this close to 0 opens the video
constexpr double kEndZone = 0.05;     // a pause ending this close to the end closes it
constexpr double kOpeningKeep = 1.5;  // an opening pause keeps at least this much
constexpr double kMargin = 0.1;       // a pause must exceed its keep by more than this
constexpr double kShortestCut = 0.1;

}  // namespace

std::vector<Pause> cuts(const std::vector<Pause>& pauses, double keep, double sourceDuration) {
    std::vector<Pause> out;
    for (const Pause& p : pauses) {
        const double length = p.end - p.start;
        if (!(length > 0)) continue;
        if (p.start <= kStartZone) {
            const double kept = std::fmax(keep, kOpeningKeep);
            if (length > kept + kMargin) out.push_back({p.start, p.end - kept});
        } else if (p.end >= sourceDuration - kEndZone) {
            const double kept = keep <= 1 ? 1.0 : keep;
            if (length > kept + kMargin) out.push_back({p.start + kept, p.end});
        } else if (length > keep + kMargin) {
            out.push_back({p.start + 0.6 * keep, p.end - 0.4 * keep});
        }
    }
    return out;
}

std::vector<Pause> cuts(const std::vector<Pause>& cuts, const std::vector<Pause>& keeping) {
    std::vector<Pause> out;
    for (const Pause& c : cuts) {
        std::vector<Pause> pieces{c};
        for (const Pause& k : keeping) {
            std::vector<Pause> next;
            for (const Pause& piece : pieces) {
                if (!(piece.start < k.end && k.start < piece.end)) {
                    next.push_back(piece);
                    continue;
                }
                if (k.start > piece.start) next.push_back({piece.start, k.start});
                if (k.end < piece.end) next.push_back({k.end, piece.end});
            }
            pieces = std::move(next);
        }
        for (const Pause& piece : pieces)
            if (piece.end - piece.start > kShortestCut) out.push_back(piece);
    }
    return out;
}

namespace {
constexpr double kAnalysedGap = 1.0 / 15 - 0.0001;
constexpr double kFrameGap = 0.5;        // frames further apart count as stillness between them
constexpr double kChangedShare = 0.004;  // of the cells, for a frame to count as changed
constexpr int kTiles = 8;                // tiles across and down the frame
constexpr double kTileShare = 0.04;      // of one tile's cells: a small change still counts
constexpr double kBreakMargin = 0.25;
constexpr double kLoudMargin = 0.25;
constexpr double kSoundWindow = 0.1;

// How many of `n` cells fall in tile `t` when cell i lies in tile i * kTiles / n.
size_t tileCells(size_t t, size_t n) {
    const auto ceilDiv = [](size_t a) { return (a + kTiles - 1) / kTiles; };
    return ceilDiv((t + 1) * n) - ceilDiv(t * n);
}

// Every pause (a, b) meeting [lo, hi] replaced by its parts outside it.
std::vector<Pause> without(const std::vector<Pause>& pauses, double lo, double hi) {
    std::vector<Pause> out;
    for (const Pause& p : pauses) {
        if (!(p.start < hi && lo < p.end)) {
            out.push_back(p);
            continue;
        }
        if (p.start < lo) out.push_back({p.start, lo});
        if (p.end > hi) out.push_back({hi, p.end});
    }
    return out;
}
}  // namespace

bool changed(const std::vector<uint8_t>& luma, const std::vector<uint8_t>& previous, GridSize grid) {
    const size_t w = size_t(std::max(grid.width, 0)), h = size_t(std::max(grid.height, 0));
    if (w == 0 || h == 0 || luma.size() < w * h || previous.size() < w * h) return true;
    // Typing, a counter or a short list touch too few cells of the whole
    // frame; within the tile they lie in they stand out.
    std::array<int64_t, kTiles * kTiles> tileCount{};
    int64_t count = 0;
    for (size_t r = 0; r < h; ++r) {
        const size_t row = r * kTiles / h * kTiles;
        for (size_t c = 0; c < w; ++c) {
            if (!analysis::differs(luma[r * w + c], previous[r * w + c])) continue;
            ++count;
            ++tileCount[row + c * kTiles / w];
        }
    }
    if (double(count) / (double(w) * double(h)) > kChangedShare) return true;
    for (size_t ty = 0; ty < kTiles; ++ty)
        for (size_t tx = 0; tx < kTiles; ++tx) {
            const size_t cells = tileCells(ty, h) * tileCells(tx, w);
            if (cells > 0 && double(tileCount[ty * kTiles + tx]) / double(cells) > kTileShare) return true;
        }
    return false;
}

std::vector<Pause> stillStretches(const std::vector<Sample>& samples, double end) {
    std::vector<Pause> out;
    bool still = false, gap = false;
    double from = 0, gapStart = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        if (s.changed) {
            if (still)
                out.push_back({from, s.t});
            else if (gap)
                out.push_back({gapStart, s.t});
            still = false;
        } else if (!still) {
            from = gap ? gapStart : s.t;
            still = true;
        }
        if (i + 1 < samples.size()) {
            gap = samples[i + 1].t - s.t > kFrameGap;
            if (gap) gapStart = s.t;
        }
    }
    if (samples.empty()) return out;
    const Sample& last = samples.back();
    if (last.changed && end - last.t > kFrameGap) out.push_back({last.t, std::max(end, last.t)});
    if (!last.changed) out.push_back({from, std::max(end, from)});
    return out;
}

std::vector<Pause> split(const std::vector<Pause>& stretches, const std::vector<double>& breaks) {
    std::vector<Pause> out;
    for (const Pause& stretch : stretches) {
        std::vector<Pause> pieces{stretch};
        for (double b : breaks) {
            if (!(stretch.start < b && b < stretch.end)) continue;
            std::vector<Pause> next;
            for (const Pause& p : pieces) {
                if (p.start < b && b < p.end) {
                    next.push_back({p.start, b - kBreakMargin});
                    next.push_back({b + kBreakMargin, p.end});
                } else {
                    next.push_back(p);
                }
            }
            pieces = std::move(next);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

std::vector<Pause> removing(const std::vector<bool>& sound, double window, const std::vector<Pause>& pauses) {
    std::vector<Pause> loud;
    for (size_t i = 0; i < sound.size(); ++i) {
        if (!sound[i]) continue;
        const Pause span{window * double(i) - kLoudMargin, window * double(i + 1) + kLoudMargin};
        if (!loud.empty() && loud.back().end >= span.start)
            loud.back().end = span.end;
        else
            loud.push_back(span);
    }
    std::vector<Pause> out = pauses;
    for (const Pause& span : loud) out = without(out, span.start, span.end);
    return out;
}

Result<std::vector<Pause>, ExportError> find(const Footage& footage, double minPause, const std::vector<double>& breaks,
                                             const Progress& progress, const std::atomic<bool>* cancel) {
    auto joined = asset(footage);
    if (!joined) return fail(joined.error());
    if (joined->video.empty()) return fail(ExportError::noVideoTrack());
    const double duration = joined->duration();
    const double end = joined->rangeStart + duration;

    ScaledFrames frames(*joined);
    const GridSize grid = frames.size();
    std::vector<uint8_t> luma, previous;
    // This frame's full-size brightness and the one before's, where the
    // decoded pictures have it.
    LumaPlane plane, previousPlane;
    bool hadPlane = false;
    std::vector<Sample> samples;
    for (;;) {
        if (cancel && *cancel) return fail(ExportError::cancelled());
        bool hasPlane = false;
        auto frame = frames.next(kAnalysedGap,
                                 [&](const AVFrame* decoded) { hasPlane = VisibleChange::readLumaPlane(decoded, plane); });
        if (!frame) return fail(frame.error());
        if (!*frame) break;
        const double t = (*frame)->t;
        analysis::fillLuma(*(*frame)->picture, grid, luma);
        bool moved = previous.empty() || changed(luma, previous, grid);
        // A change of a few dozen pixels is lost in the shrunk grid: it is looked for at full size.
        if (!moved && hasPlane && hadPlane) moved = VisibleChange::changed(plane, previousPlane);
        samples.push_back({t, moved});
        if (progress) progress(std::min(1.0, (t - joined->rangeStart) / std::max(duration, 0.01)));
        std::swap(previous, luma);
        if (hasPlane) std::swap(plane, previousPlane);
        hadPlane = hasPlane;
    }

    std::vector<Pause> pieces = split(stillStretches(samples, end), breaks);
    if (joined->hasSound()) {
        auto loud = AudioMixBuilder::loudness(*joined, joined->rangeStart, duration);
        if (!loud) return fail(loud.error());
        // The loud flags count from the recording's start.
        for (Pause& p : pieces) p = {p.start - joined->rangeStart, p.end - joined->rangeStart};
        pieces = removing(*loud, kSoundWindow, pieces);
        for (Pause& p : pieces) p = {p.start + joined->rangeStart, p.end + joined->rangeStart};
    }
    std::vector<Pause> out;
    for (const Pause& p : pieces)
        if (p.duration() >= minPause) out.push_back(p);
    return out;
}

}  // namespace ostrel::IdleDetection
