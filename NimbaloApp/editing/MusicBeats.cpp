// The music clip whose beats count, and its beats, bars, drops and quiet
// stretches placed on the timeline wherever the clip plays them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::AudioClip;
using ostrel::AudioLane;

void AppModel::loadBeat(const Path& url) {
    if (beatGrids().contains(url) || beatsSearched.contains(url)) return;
    beatsSearched.insert(url);
    tasks_.keep(beatTask(url));
}

ostrel::Task<> AppModel::beatTask(Path url) {
    AudioFiles* files = audioFiles;
    auto read = [files, url] { return files ? files->beats(url, 600) : std::nullopt; };
    auto grid = co_await ostrel::onWorker(workers(), tasks_.token(), read);
    if (!grid) co_return;
    auto grids = beatGrids();
    grids[url] = std::move(*grid);
    setBeatGrids(grids);
}

std::optional<AudioClip> AppModel::beatClip() const {
    if (offLanes().contains(ostrel::TrackLane::music)) return std::nullopt;
    std::optional<AudioClip> best;
    double bestLength = 0;
    for (const auto& c : audio().clips) {
        if (c.lane != AudioLane::music || !beatGrids().contains(c.url)) continue;
        const double l = length(c);
        if (!best || l > bestLength) best = c, bestLength = l;
    }
    return best;
}

std::vector<AppModel::Play> AppModel::plays(const AudioClip& clip, const std::vector<double>& fileTimes) const {
    const double rate = clip.rate();
    const double end = clip.start + length(clip);
    double period = std::numeric_limits<double>::infinity();
    if (clip.loop) {
        const auto it = audioLengths().find(clip.url);
        if (it != audioLengths().end() && it->second > clip.sourceIn + 0.5) period = (it->second - clip.sourceIn) / rate;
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

std::vector<double> AppModel::beats(const AudioClip& clip, bool bars) const {
    const auto it = beatGrids().find(clip.url);
    if (it == beatGrids().end()) return {};
    std::vector<double> times;
    for (auto [t, i] : plays(clip, bars ? it->second.bars : it->second.beats)) times.push_back(t);
    return times;
}

std::vector<double> AppModel::musicBeats() const {
    const auto clip = beatClip();
    return clip ? beats(*clip, false) : std::vector<double>{};
}

std::vector<double> AppModel::musicDrops() const {
    const auto clip = beatClip();
    if (!clip) return {};
    std::vector<double> times;
    for (auto [t, i] : plays(*clip, beatGrids().at(clip->url).drops)) times.push_back(t);
    return times;
}

std::optional<AppModel::MusicShape> AppModel::musicShape() const {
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
    const double clipEnd = clip->start + length(*clip);
    for (auto [t, i] : plays(*clip, lows))
        shape.quiet.push_back({t, std::min(t + (grid.quiet[i].second - grid.quiet[i].first) / clip->rate(), clipEnd)});
    return shape;
}

}  // namespace nimbalo
