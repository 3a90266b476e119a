#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/scripted/PreviewProbe.h"
#include "NimbaloApp/shell/scripted/Scenarios.h"
#include "OstrelBindings/EnumCases.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ShotScript {

std::string pixelsOff(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    if (before.empty() || before.size() != after.size()) return "n/a";
    size_t off = 0;
    for (size_t i = 0; i + 3 < before.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(before[i + c]) - int(after[i + c])) >= 25) {
                ++off;
                break;
            }
    return ostrel::NumText::fixed(double(off) * 100 / double(before.size() / 4), 2) + "%";
}

namespace {

constexpr std::array<double, 5> kSampleTimes{0.3, 0.8, 1.5, 2.5, 4.0};
constexpr std::array<ostrel::MotionPreset, 5> kBakedPresets{
    ostrel::MotionPreset::rollUp, ostrel::MotionPreset::doubleFlip, ostrel::MotionPreset::grandEntrance,
    ostrel::MotionPreset::tiltSlide, ostrel::MotionPreset::spinReveal};

ostrel::Task<std::vector<std::vector<uint8_t>>> sampledFrames(ShotRun& run) {
    const PreviewProbe probe(run.model.preview());
    std::vector<std::vector<uint8_t>> frames;
    for (const double t : kSampleTimes) {
        // Paused: a playing preview would picture another moment than the one
        // sought. A new recording starts playing once its first frame is on
        // screen, which may come after the pause: sought again until the
        // frame is read at that moment, still paused.
        const double at = t + run.model.preview().trimStart();
        for (int tries = 0; tries < 10; ++tries) {
            co_await run.pausedAt(at, 0.5);
            // The frame read is of this moment and of the state now (the
            // bake's move, or the preset before it), however long a busy
            // machine takes over it: never one drawn before the change.
            co_await currentFrame(run);
            if (run.ended()) co_return frames;
            if (!run.model.preview().isPlaying() && std::abs(run.model.preview().time() - at) < 0.01) break;
        }
        frames.push_back(rgbaBytes(probe.lastFrame()));
    }
    co_return frames;
}

ostrel::Task<> startPass(ShotRun& run, ostrel::MotionPreset preset) {
    AppModel& m = run.model;
    run.edited(run.window.items.editShots(ListEdit<ostrel::CameraShot>::removing(run.model.shots())));
    SceneEdits::setMotion(m, preset);
    const float yaw = preset == ostrel::MotionPreset::tiltSlide ? 15.0f : 0.0f;
    SceneEdits::editStyle(m, [yaw](ostrel::Style& style) { style.deviceYawDeg = yaw; });
    co_await run.wait(0.6);
}

}  // namespace

ostrel::Task<> bakeCheck(ShotRun& run) {
    AppModel& m = run.model;
    Features& w = run.window;
    for (size_t pass = 0; pass < kBakedPresets.size(); ++pass) {
        const ostrel::MotionPreset preset = kBakedPresets[pass];
        // The dispatch has set the first pass up already.
        if (pass > 0) co_await startPass(run, preset);
        const auto before = co_await sampledFrames(run);
        if (run.ended()) co_return;
        w.posing.editMotionAsKeyframes();
        co_await run.wait(0.6);
        const size_t keys = m.shots().empty() ? 0 : m.shots().back().keys.size();
        const bool nowStatic = m.motion() == ostrel::MotionPreset::static_;
        const auto after = co_await sampledFrames(run);
        if (run.ended()) co_return;
        std::vector<std::string> diffs;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i) diffs.push_back(pixelsOff(before[i], after[i]));
        const auto last = m.shots().empty() ? std::nullopt : std::optional<ostrel::Uuid>(m.shots().back().id);
        // Nothing selected is no baked move selected, even without a move.
        const bool selected = last && w.selection.selectedShot() == last;
        m.undo();
        co_await run.wait(0.4);
        run.print("bake " + std::string(ostrel::caseName(preset)) + ": keys " + std::to_string(keys) +
                  ", motion now static: " + (nowStatic ? "true" : "false") + ", selected: " +
                  (selected ? "true" : "false") + ", pixels off: " + ostrel::NumText::textList(diffs) + ", undo -> " +
                  std::string(ostrel::caseName(m.motion())) + " shots " + std::to_string(m.shots().size()));
    }
    run.end();
}

}  // namespace nimbalo::ShotScript
