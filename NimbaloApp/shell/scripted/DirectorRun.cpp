#include "NimbaloApp/shell/scripted/DirectorRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "NimbaloApp/model/Refusals.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

namespace {

double beginOf(const ostrel::TouchTrack& track) { return track.points.empty() ? 0 : double(track.points.front().t); }


std::string doubles(const std::vector<double>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + ostrel::NumText::shortest(values[i]);
    return out + "]";
}

std::string musicText(const PausesAndBeats::MusicShape& s) {
    std::string quiet = "[";
    for (size_t i = 0; i < s.quiet.size(); ++i)
        quiet += (i ? ", " : "") + doubles({s.quiet[i].first, s.quiet[i].second});
    quiet += "]";
    const std::string energy = ostrel::NumText::textList({s.barEnergy});
    return "[\"bpm\": " + ostrel::NumText::shortest(s.bpm) + ", \"bars\": " + doubles(s.bars) +
           ", \"barEnergy\": " + energy.substr(1, energy.size() - 2) +
           ", \"drops\": " + doubles(s.drops) + ", \"quiet\": " + quiet + "]";
}

const ostrel::CameraShot* directorMove(const std::vector<ostrel::CameraShot>& shots) {
    const auto found = std::find_if(shots.begin(), shots.end(),
                                    [](const ostrel::CameraShot& s) { return s.target == ostrel::ShotTarget::camera; });
    return found == shots.end() ? nullptr : &*found;
}

void printMove(ShotRun& run, const ostrel::CameraShot* move) {
    AppModel& m = run.model;
    const double trimStart = m.query().trimStart();
    const auto touches = m.editedTouches();
    // Passes once the director made a move of its own, from taps or from its beats.
    run.check("director: taps " + std::to_string(touches.tracks.size()) + ", keys " +
                  std::to_string(move ? move->keys.size() : 0) + ", length " +
                  ostrel::NumText::fixed(move ? move->duration : 0.0, 1),
              move && move->keys.size() >= 2);
    std::vector<std::string> taps, blanks;
    for (const auto& track : touches.tracks) taps.push_back(ostrel::NumText::fixed(beginOf(track) - trimStart, 2));
    for (const double t : run.window.director.blankTaps()) blanks.push_back(ostrel::NumText::fixed(t, 2));
    run.print("taps at " + ostrel::NumText::textList(taps) + ", blank (recording s) " + ostrel::NumText::textList(blanks));
    std::string keys = "keys ";
    if (move)
        for (size_t i = 0; i < move->keys.size(); ++i) {
            const auto& key = move->keys[i];
            keys += (i ? " " : "") + ostrel::NumText::fixed(key.at * move->duration, 2) + ":z" + ostrel::NumText::fixed(key.zoom, 2);
        }
    run.print(keys);
}

ostrel::Task<> addMusic(ShotRun& run, const std::filesystem::path& music) {
    Features& w = run.window;
    run.edited(w.items.soundUsable(music));
    if (run.ended()) co_return;
    co_await run.wait(1.5);
    w.items.addAudio({music}, ostrel::AudioLane::music);
    for (int i = 0; i < 100 && !w.timing.beatClip(); ++i) co_await run.wait(0.1);
    w.modes.switchMode(AppMode::style);
    const auto shape = w.timing.musicShape();
    run.print("music: " + (shape ? musicText(*shape) : std::string("no beat")));
}

}  // namespace

std::vector<PlannedBeat> touchPlan(const ostrel::TouchSet& touches, const std::vector<ostrel::TapTarget>& targets,
                                   double trimStart, double trimEnd) {
    std::vector<ostrel::TouchTrack> tracks = touches.tracks;
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const ostrel::TouchTrack& a, const ostrel::TouchTrack& b) { return beginOf(a) < beginOf(b); });
    std::vector<PlannedBeat> plan;
    for (size_t k = 0; k < tracks.size(); ++k) {
        PlannedBeat beat;
        beat.from = k == 0 ? trimStart : beginOf(tracks[k - 1]) + 0.5;
        beat.to = k + 1 < tracks.size() ? beginOf(tracks[k + 1]) + 0.5 : trimEnd;
        beat.at = beginOf(tracks[k]);
        const auto near = std::find_if(targets.begin(), targets.end(), [&](const ostrel::TapTarget& t) {
            return std::abs(t.sourceTime - beat.at) < 0.25;
        });
        if (near != targets.end()) beat.target = near->rect;
        if (!tracks[k].points.empty()) beat.point = ostrel::Point{tracks[k].points.front().x, tracks[k].points.front().y};
        beat.result = true;
        plan.push_back(beat);
    }
    return plan;
}

std::vector<size_t> pictured(size_t keys) {
    std::vector<size_t> out;
    for (size_t i = 1; i < 6 && i + 1 < keys; ++i) out.push_back(i);
    return out;
}

ostrel::Task<> directorRun(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    const std::filesystem::path file = run.env().path("NIMBALO_DIRECT").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) co_return;
    w.modes.switchMode(AppMode::style);
    SceneEdits::setMotion(m, ostrel::MotionPreset::static_);
    if (const auto aspect = run.env().aspect("NIMBALO_ASPECT"); aspect && *aspect != m.aspect()) {
        SceneEdits::setOutputShape(m, *aspect);
        co_await run.wait(1);
    }
    if (const auto music = run.env().path("NIMBALO_MUSIC")) co_await addMusic(run, *music);
    const auto scale = run.env().number("NIMBALO_SCALE");
    const auto x = run.env().number("NIMBALO_DEVICE_X");
    if (scale) SceneEdits::editStyle(m, [&](ostrel::Style& s) { s.deviceScale = float(*scale); });
    if (x) SceneEdits::editStyle(m, [&](ostrel::Style& s) { s.deviceX = float(*x); });
    const ostrel::Size size = m.query().videoSize();
    run.print("video (" + ostrel::NumText::shortest(size.width) + ", " + ostrel::NumText::shortest(size.height) + ")");
    co_await w.director.findTapTargets(run.token());
    if (run.env().set("NIMBALO_PLAN")) {
        auto plan = touchPlan(m.touches(), w.director.tapTargets(), m.query().trimStart(), m.query().trimEnd());
        m.checkpoint();
        co_await w.director.direct(run.token(), plan);
    } else if (!noticed(m, laneOpen(m, ostrel::TrackLane::camera))) {
        // The menu command, awaited so the move below is the one it made.
        const bool directed = co_await w.director.direct(run.token(), std::nullopt, true);
        if (!directed) refuse(m, kNothingToFollow);
    }
    co_await run.wait(0.5);
    const auto shots = m.shots();
    const ostrel::CameraShot* move = directorMove(shots);
    printMove(run, move);
    if (move) {
        const double trimStart = m.query().trimStart();
        for (const size_t i : pictured(move->keys.size())) {
            const auto& key = move->keys[i];
            m.transport().pause();
            m.transport().seek(trimStart + move->start + key.at * move->duration);
            co_await run.shot("d-" + std::to_string(i) + "-zoom" + ostrel::NumText::fixed(key.zoom, 1) + "-pan" +
                              ostrel::NumText::fixed(key.panX, 2) + "," + ostrel::NumText::fixed(key.panY, 2));
        }
        if (run.env().set("NIMBALO_AROUND_TAPS")) {
            const auto touches = m.editedTouches();
            for (size_t j = 0; j < touches.tracks.size(); ++j)
                for (const double offset : {0.6, 0.4, 0.2, 0.0}) {
                    m.transport().pause();
                    m.transport().seek(beginOf(touches.tracks[j]) - offset);
                    co_await run.shot("t" + std::to_string(j + 1) + "-minus" + ostrel::NumText::fixed(offset, 1));
                }
        }
    }
    run.end();
}

}  // namespace nimbalo::ShotScript
