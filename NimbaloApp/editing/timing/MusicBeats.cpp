// The music clip whose beats count, and its beats, bars, drops and quiet
// stretches placed on the timeline wherever the clip plays them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::AudioClip;
using ostrel::AudioLane;

void PausesAndBeats::loadBeat(const Path& url) {
    if (beatGrids().contains(url) || beatsSearched_.contains(url)) return;
    beatsSearched_.insert(url);
    model_.tasks().keep(beatTask(url));
}

ostrel::Task<> PausesAndBeats::beatTask(Path url) {
    AudioFiles* files = lent_.audioFiles ? lent_.audioFiles() : nullptr;
    auto read = [files, url] { return files ? files->beats(url, 600) : std::nullopt; };
    auto grid = co_await ostrel::onWorker(model_.workers(), model_.tasks().token(), read);
    if (!grid) co_return;
    auto grids = beatGrids();
    grids[url] = std::move(*grid);
    setBeatGrids(grids);
}

std::optional<AudioClip> PausesAndBeats::beatClip() const {
    if (model_.offLanes().contains(ostrel::TrackLane::music)) return std::nullopt;
    std::optional<AudioClip> best;
    double bestLength = 0;
    for (const auto& c : model_.audio().clips) {
        if (c.lane != AudioLane::music || !beatGrids().contains(c.url)) continue;
        const double l = clipLength(c);
        if (!best || l > bestLength) best = c, bestLength = l;
    }
    return best;
}

std::vector<PausesAndBeats::Play> PausesAndBeats::plays(const AudioClip& clip,
                                                        const std::vector<double>& fileTimes) const {
    const double rate = clip.rate();
    const double end = clip.start + clipLength(clip);
    double period = std::numeric_limits<double>::infinity();
    if (clip.loop) {
        const auto file = lent_.fileLength ? lent_.fileLength(clip.url) : std::nullopt;
        if (file && *file > clip.sourceIn + 0.5) period = (*file - clip.sourceIn) / rate;
    }
    std::vector<Play> out;
    double passStart = clip.start;
    for (;;) {
        const double passEnd = passStart + period;
        for (size_t i = 0; i < fileTimes.size(); ++i) {
            if (fileTimes[i] < clip.sourceIn) continue;
            const double t = passStart + (fileTimes[i] - clip.sourceIn) / rate;
            if (t > end || t > passEnd) break;
            out.push_back({t, i});
        }
        if (std::isfinite(period) && end > passEnd)
            passStart = passEnd;
        else
            break;
    }
    return out;
}

std::vector<double> PausesAndBeats::beats(const AudioClip& clip, bool bars) const {
    const auto it = beatGrids().find(clip.url);
    if (it == beatGrids().end()) return {};
    std::vector<double> times;
    for (auto [t, i] : plays(clip, bars ? it->second.bars : it->second.beats)) times.push_back(t);
    return times;
}

std::vector<double> PausesAndBeats::musicBeats() const {
    const auto clip = beatClip();
    return clip ? beats(*clip, false) : std::vector<double>{};
}

std::vector<double> PausesAndBeats::musicDrops() const {
    const auto clip = beatClip();
    if (!clip) return {};
    std::vector<double> times;
    for (auto [t, i] : plays(*clip, beatGrids().at(clip->url).drops)) times.push_back(t);
    return times;
}

std::optional<PausesAndBeats::MusicShape> PausesAndBeats::musicShape() const {
    const auto clip = beatClip();
    if (!clip) return std::nullopt;
    const auto& grid = beatGrids().at(clip->url);
    MusicShape shape;
    // To the nearest tenth, halves away from zero.
    shape.bpm = std::round(grid.bpm * clip->rate() * 10) / 10;
    for (auto [t, i] : plays(*clip, grid.bars)) {
        shape.bars.push_back(t);
        shape.barEnergy += i < grid.energy.size() ? std::to_string(grid.energy[i]) : "0";
    }
    for (auto [t, i] : plays(*clip, grid.drops)) shape.drops.push_back(t);
    std::vector<double> lows;
    for (const auto& q : grid.quiet) lows.push_back(q.first);
    const double clipEnd = clip->start + clipLength(*clip);
    for (auto [t, i] : plays(*clip, lows))
        shape.quiet.push_back({t, std::min(t + (grid.quiet[i].second - grid.quiet[i].first) / clip->rate(), clipEnd)});
    return shape;
}

}  // namespace nimbalo
