#include "NimbaloApp/shell/scripted/ProjectTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

using ostrel::NumText::fixed;

std::string fmt1(double x) { return fixed(x, 1); }
std::string fmt2(double x) { return fixed(x, 2); }
std::string fmt3(double x) { return fixed(x, 3); }

// A clip row's item: its label, else its length.
std::string clipItem(const ostrel::EditSegment& segment) {
    if (segment.freeze) return "Freeze";
    if (segment.speed < 1) return ostrel::NumText::general(segment.speed, 2) + "\u00d7";
    if (segment.speed > 1) return ostrel::NumText::general(segment.speed) + "\u00d7";
    return fmt1((segment.sourceEnd - segment.sourceStart) / segment.speed);
}

std::vector<std::string> clipItems(const std::optional<ostrel::EditList>& edits) {
    std::vector<std::string> items;
    if (!edits) return items;
    const auto starts = edits->starts();
    const size_t n = std::min(starts.size(), edits->segments.size());
    for (size_t i = 0; i < n; ++i) items.push_back(clipItem(edits->segments[i]));
    return items;
}

// The distance from `t` to the nearest beat; -1 without beats.
double offBeat(const std::vector<double>& beats, double t) {
    if (beats.empty()) return -1;
    double best = std::numeric_limits<double>::infinity();
    for (const double b : beats) best = std::min(best, std::fabs(b - t));
    return best;
}

}  // namespace

std::string rectText(const ostrel::Rect& rect) {
    return "x " + fmt3(rect.x) + "\u2013" + fmt3(rect.x + rect.width) + " y " + fmt3(rect.y) + "\u2013" +
           fmt3(rect.y + rect.height);
}

std::string describe(Features& window) {
    const AppModel& m = window.model;
    const double trimStart = m.query().trimStart();
    const double trimEnd = m.query().trimEnd();
    std::vector<std::string> moves;
    for (const auto& shot : m.shots())
        moves.push_back(std::string(ostrel::caseName(shot.kind)) + "@" + fmt1(shot.start) + "+" + fmt1(shot.duration));
    std::vector<std::string> titles;
    for (const auto& title : m.titles())
        titles.push_back(firstGraphemes(title.text, 12) + "@" + fmt1(title.start) + "+" + fmt1(title.duration) + " y" +
                         fmt2(title.y) + " s" + fmt3(title.size));
    using ostrel::NumText::textList;
    return "length " + fmt1(std::max(trimEnd - trimStart, 0.1)) + "s, clips " + textList(clipItems(m.edits())) +
           ", moves " + textList(moves) + ", titles " + textList(titles) + ", trim " + fmt1(trimStart) + "-" +
           fmt1(trimEnd);
}

std::string beatReport(Features& window) {
    const AppModel& m = window.model;
    const std::vector<double> beats = window.timing.musicBeats();
    const double trimStart = m.query().trimStart();
    const double length = m.query().trimEnd() - trimStart;
    int inner = 0;
    int onBeat = 0;
    if (const auto& edits = m.edits()) {
        const auto starts = edits->starts();
        for (size_t i = 1; i < starts.size(); ++i) {
            const double cut = starts[i] - trimStart;
            if (!(cut > 0.05 && cut < length - 0.05)) continue;
            ++inner;
            if (std::any_of(beats.begin(), beats.end(), [cut](double b) { return std::fabs(b - cut) < 0.03; }))
                ++onBeat;
        }
    }
    std::string tempo = "no beat";
    if (const auto clip = window.timing.beatClip()) {
        const auto& grids = window.timing.beatGrids();
        if (const auto grid = grids.find(clip->url); grid != grids.end()) tempo = fmt1(grid->second.bpm) + " BPM";
    }
    double musicStart = 0;
    double musicIn = 0;
    const auto& clips = m.audio().clips;
    const auto music =
        std::find_if(clips.begin(), clips.end(), [](const auto& c) { return c.lane == ostrel::AudioLane::music; });
    if (music != clips.end()) {
        musicStart = music->start;
        musicIn = music->sourceIn;
    }
    std::vector<std::string> titles;
    for (const auto& title : m.titles()) titles.push_back(fmt2(offBeat(beats, title.start)));
    std::vector<std::string> moves;
    for (const auto& shot : m.shots())
        if (shot.target == ostrel::ShotTarget::camera) moves.push_back(fmt2(offBeat(beats, shot.start)));
    using ostrel::NumText::textList;
    return tempo + ", music start " + fmt2(musicStart) + " in " + fmt2(musicIn) + ", cuts on the beat " +
           std::to_string(onBeat) + "/" + std::to_string(inner) + ", titles off it " + textList(titles) +
           ", camera moves off it " + textList(moves);
}

std::string outline(Features& window, double t) {
    const auto samples = window.review.deviceSamples();
    const auto sample =
        std::find_if(samples.begin(), samples.end(), [t](const ostrel::DeviceSample& s) { return s.time >= t; });
    if (sample == samples.end() || sample->body.empty()) return "device not known";
    double minX = sample->body.front().x, maxX = minX, minY = sample->body.front().y, maxY = minY;
    for (const auto& p : sample->body) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return "device at " + fmt2(sample->time) + " s " + rectText({minX, minY, maxX - minX, maxY - minY});
}

}  // namespace nimbalo::ShotScript
