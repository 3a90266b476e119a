#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Snapshot.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelBindings/EnumCases.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/preview/PlaybackQuality.h"
#include "OstrelKit/project/ProjectPackage.h"

namespace nimbalo::ShotScript {

namespace {

using ostrel::NumText::fixed;

// A timed playback's warm-up: the frames a playback draws before the
// window opens, at least, so that the running frame time is of this
// playback alone; the share by which two half seconds' rates may differ
// once the preview has settled on its level (its lighter renderers made, its
// shaders compiled); and the longest warm-up a level that keeps moving gets.
constexpr uint64_t kWarmFrames = 20;
constexpr double kSettledShare = 0.1;
constexpr double kLongestWarmUp = 30;
// The frames each timing counts.
constexpr uint64_t kTimedFrames = 12;
// The playing level the looks are timed at: the lightest that still draws a
// moving frame from more than one sub-frame. Further down every look draws
// one, so a busy machine's preview would time two looks of the same work.
constexpr size_t kTimedLevel = [] {
    size_t level = 0;
    for (size_t i = 0; i < ostrel::PlaybackQuality::kLevels.size(); ++i)
        if (ostrel::PlaybackQuality::kLevels[i].samples > 1) level = i;
    return level;
}();
// A moment of the spin where the device turns fast: its blurred still, and
// where the timed playbacks start.
constexpr double kSpinning = 0.45;
// The playhead's speed while timing. A busy machine draws a frame a second
// or slower: at full speed the timed frames would come after the spin has
// settled (2.5 s), where nothing moves and a blurred frame is one sub-frame
// like a sharp one; at this speed the timed frames keep within the spin's
// fastest part.
constexpr float kTimedRate = 1.0f / 48;

std::string featureTruth(bool value) { return value ? "true" : "false"; }

void restyle(AppModel& m, const std::function<void(ostrel::Style&)>& change) {
    SceneEdits::editStyle(m, change);
}

// Plays until the preview's start-up work for this look is behind it: what
// playing draws with made (however long a busy machine takes, while frames
// come), then the rate of two half seconds in a row the same, with enough
// frames drawn.
ostrel::Task<> warmUp(ShotRun& run, const PreviewProbe& probe) {
    ostrel::PreviewReadBack& p = run.model.readBack();
    uint64_t seen = probe.framesRendered();
    double since = run.model.scheduler().now();
    while (p.isPreparingPlayback() && !run.ended()) {
        co_await run.wait(0.1);
        if (probe.framesRendered() != seen) {
            seen = probe.framesRendered();
            since = run.model.scheduler().now();
        } else if (run.model.scheduler().now() - since >= ShotRun::kLongWorkBound) {
            break;  // no frame for that long: the timing says what it finds
        }
    }
    const double begun = run.model.scheduler().now();
    const uint64_t first = probe.framesRendered();
    uint64_t last = first;
    double lastRate = -1;
    while (run.model.scheduler().now() - begun < kLongestWarmUp) {
        co_await run.wait(0.5);
        const uint64_t now = probe.framesRendered();
        const double rate = double(now - last);
        last = now;
        const bool steady = lastRate >= 0 && std::abs(rate - lastRate) <= std::max(1.0, kSettledShare * lastRate);
        if (steady && now - first >= kWarmFrames) co_return;
        lastRate = rate;
    }
}

// The time the preview takes to draw `count` frames: `count` times the median
// of the next `count` steps from one frame's end to the next, counted from
// the end of the first frame it finishes. A frame held back by other work on
// the shared device (seconds, now and then, on a busy machine) says nothing
// of the look's. None once the run ended, or when no frame came for the
// long-work bound.
ostrel::Task<std::optional<double>> timeFrames(ShotRun& run, const PreviewProbe& probe, uint64_t count) {
    const auto now = [&run] { return run.model.scheduler().now(); };
    uint64_t seen = probe.framesRendered();
    double lastFrame = now();
    bool counting = false;
    std::vector<double> steps;
    while (!run.ended() && count > 0) {
        co_await run.wait(0.01);
        const uint64_t frames = probe.framesRendered();
        if (frames == seen) {
            if (now() - lastFrame >= ShotRun::kLongWorkBound) break;
            continue;
        }
        const double at = now();
        if (counting) steps.insert(steps.end(), frames - seen, (at - lastFrame) / double(frames - seen));
        counting = true;
        seen = frames;
        lastFrame = at;
        if (steps.size() >= count) {
            steps.resize(count);
            std::sort(steps.begin(), steps.end());
            const double median = (steps[(count - 1) / 2] + steps[count / 2]) / 2;
            co_return median * double(count);
        }
    }
    co_return std::nullopt;
}

// The cost of a look while playing: the same number of frames for each, of
// the moving device, at one level of the playing ladder, once playback has
// settled (the first frames of a playback are drawn before the preview chose
// it, a first playback builds its lighter renderers). Both figures are of
// those frames: their time each, and how many came a second.
ostrel::Task<> timePlayback(ShotRun& run, const PreviewProbe& probe, float blur) {
    ostrel::PreviewTransport& p = run.model.transport();
    restyle(run.model, [blur](ostrel::Style& s) { s.motionBlur = blur; });
    const float rate = run.model.query().playbackRate();
    p.setPlaybackRate(kTimedRate);
    p.holdPlayingLevel(kTimedLevel);
    p.seek(kSpinning);
    p.play();
    std::optional<double> took;
    if (probe.rendering()) {
        co_await warmUp(run, probe);
        p.seek(kSpinning);  // the timed frames are of the spin, however long the warm-up took
        took = co_await timeFrames(run, probe, kTimedFrames);
    }
    const double seconds = took.value_or(0);
    const double ms = seconds > 0 ? seconds * 1000 / double(kTimedFrames) : 0;
    const double fps = seconds > 0 ? double(kTimedFrames) / seconds : 0;
    run.print("preview motion blur " + fixed(double(blur) * 100, 0) + "%: " + fixed(ms, 1) + " ms/frame, " +
              fixed(fps, 1) + " fps");
    p.pause();
    p.holdPlayingLevel(std::nullopt);
    p.setPlaybackRate(rate);
}

std::string snapshotDiff(const Snapshot& a, const Snapshot& b) {
    return "diff: style " + featureTruth(a.style == b.style) + " shots " + featureTruth(a.shots == b.shots) + " edits " +
           featureTruth(a.edits == b.edits) + " motion " + featureTruth(a.motion == b.motion) + " bg " +
           featureTruth(a.backgroundMode == b.backgroundMode) + " c1 " + featureTruth(a.color1 == b.color1) + " c2 " +
           featureTruth(a.color2 == b.color2) + " titles " + featureTruth(a.titles == b.titles) + " censors " +
           featureTruth(a.censors == b.censors) + " audio " + featureTruth(a.audio == b.audio) + " touches " +
           featureTruth(a.touches == b.touches) + " cards " + featureTruth(a.cards == b.cards) + " crop " +
           featureTruth(a.crop == b.crop) + " clips " + featureTruth(a.clips == b.clips) + " aspect " + featureTruth(a.aspect == b.aspect);
}

// Writes the project where nothing or a package lies, and opens it again.
ostrel::Task<> saveAndReopen(ShotRun& run, const std::filesystem::path& package) {
    Features& w = run.window;
    if (auto free = ostrel::ProjectPackage::replaceable(package); !free)
        run.fail("not saving the project to " + package.string() + ": " + free.error().description);
    else if (auto saved = w.loading.write(package); !saved)
        run.fail("couldn't save the project: " + Loading::describe(saved.error()));
    else
        co_await run.openProject(package);
}

}  // namespace

ostrel::Task<> featureStills(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    const PreviewProbe probe(m.faces());
    const auto file = run.env().path("NIMBALO_FEATURES").value_or(std::filesystem::path());
    if (!co_await run.openRecording(file)) co_return;
    w.modes.switchMode(AppMode::style);
    SceneEdits::setMotion(m, ostrel::MotionPreset::tiltSlide);
    const double x = std::min(m.query().duration() - 0.2, 3.0);
    co_await pausedShot(run, "f01-default-soft", x);
    for (const ostrel::Studio studio : {ostrel::Studio::strips, ostrel::Studio::ring, ostrel::Studio::rim,
                                        ostrel::Studio::bright, ostrel::Studio::halo}) {
        restyle(m, [studio](ostrel::Style& s) { s.studio = studio; });
        co_await pausedShot(run, "f02-studio-" + std::string(ostrel::caseName(studio)), x);
    }
    restyle(m, [](ostrel::Style& s) { s.studio = ostrel::Studio::rim; });
    SceneEdits::setBackgroundMode(m, ostrel::BackgroundMode::solid);
    SceneEdits::setSolidColour(m, ModelColor{0.05, 0.05, 0.07, 1});
    restyle(m, [](ostrel::Style& s) { s.screenLight = 0.6f; });
    restyle(m, [](ostrel::Style& s) { s.bloom = 0.4f; });
    co_await pausedShot(run, "f03-dark-rim-screenlight-bloom", x);
    restyle(m, [](ostrel::Style& s) { s.screenLight = 0; });
    restyle(m, [](ostrel::Style& s) { s.bloom = 0; });
    SceneEdits::setBackgroundMode(m, ostrel::BackgroundMode::auto_);
    restyle(m, [](ostrel::Style& s) { s.studio = ostrel::Studio::soft; });
    restyle(m, [](ostrel::Style& s) { s.deviceYawDeg = 28; });
    restyle(m, [](ostrel::Style& s) { s.lensBlur = 0.8f; });
    co_await pausedShot(run, "f04-lens-blur", x);
    restyle(m, [](ostrel::Style& s) { s.lensBlur = 0; });
    restyle(m, [](ostrel::Style& s) { s.deviceYawDeg = 0; });
    SceneEdits::setMotion(m, ostrel::MotionPreset::spinReveal);
    restyle(m, [](ostrel::Style& s) { s.motionBlur = 0; });
    co_await pausedShot(run, "f05-spin-no-blur", kSpinning);
    restyle(m, [](ostrel::Style& s) { s.motionBlur = 0.5f; });
    co_await pausedShot(run, "f06-spin-motion-blur", kSpinning);
    for (const float blur : {0.0f, 0.5f}) co_await timePlayback(run, probe, blur);

    SceneEdits::setMotion(m, ostrel::MotionPreset::static_);
    const double g = std::min(3.0, m.query().duration() * 0.5);
    m.transport().seek(g);
    run.edited(nimbalo::splitAtPlayhead(w));
    co_await run.wait(1.5);
    run.edited(w.clips.setTransition(ostrel::TransitionKind::flip, 1));
    co_await pausedShot(run, "f07-flip-before-cut", g - 0.2);
    co_await pausedShot(run, "f08-flip-after-cut", g + 0.15);
    run.edited(w.clips.setTransition(ostrel::TransitionKind::push, 1));
    co_await pausedShot(run, "f09-push-after-cut", g + 0.2);
    m.transport().seek(0.5);
    w.items.addDeviceMove();
    co_await pausedShot(run, "f10-device-move-mid", 2);
    co_await pausedShot(run, "f11-device-move-end", 3.4);

    const Snapshot before = m.snapshot();
    co_await saveAndReopen(run, run.ports().tempFolder / "features.nimbalo");
    if (run.ended()) co_return;
    Snapshot after = m.snapshot();
    // The package holds copies of the recordings; where they lie is not compared.
    if (after.clips->size() == before.clips->size()) after.clips = before.clips;
    const bool equal = before == after;
    const auto transition = w.clips.transition(1);
    const auto devices = std::count_if(m.shots().begin(), m.shots().end(), [](const ostrel::CameraShot& s) {
        return s.target == ostrel::ShotTarget::device;
    });
    run.print("reopened equal: " + featureTruth(equal) + ", transition " +
              (transition ? std::string(ostrel::caseName(*transition)) : std::string("none")) + ", device moves " +
              std::to_string(devices) + ", studio " + std::string(ostrel::caseName(m.style().studio)));
    if (!equal) run.print(snapshotDiff(before, after));
    run.end();
}

}  // namespace nimbalo::ShotScript
