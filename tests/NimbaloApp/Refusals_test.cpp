// Every refused gesture or command plays the alert sound and also says in
// the window what was refused and why: many desktops play no sound at all.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "NimbaloApp/editing/EditRefusal.h"
#include "canvas/CanvasRig.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/notes/NoteActions.h"
#include "NimbaloApp/presets/PresetActions.h"
#include "support/FakePrompter.h"
#include "support/FakeStyleClipboard.h"

namespace nimbalo {
namespace {

using ostrel::CameraChannel;
using ostrel::TrackLane;
using ostrel::TransitionKind;

struct RefusalRig : test::CanvasRig {
    fakes::FakeStyleClipboard clipboard;
    test::FakeDirector director;
    RefusalRig() {
        f().styles.ports.clipboard = &clipboard;
        director.directs = false;
    }
};

// A custom move over the whole take whose middle key alone keys the roll.
ostrel::Uuid rollKeyedOnceInTheMiddle(RefusalRig& r) {
    auto s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 30);
    s.keys = {ostrel::CameraKeyframe::make(0), ostrel::CameraKeyframe::make(0.5), ostrel::CameraKeyframe::make(1)};
    s.keys[0].keyed = s.keys[2].keyed = ostrel::CameraChannels::all & ~ostrel::CameraChannels::bit(CameraChannel::roll);
    r.m().setShots({s});
    r.preview->timeValue = 15;
    return s.id;
}

void exportNoPresets(RefusalRig& r) {
    const auto root = std::filesystem::temp_directory_path() / ("refusals-" + std::to_string(getpid()));
    Defaults defaults(root / "settings.json");
    AppWide app(defaults, PresetLibrary{});
    test::FakePrompter prompts;
    PresetActions actions(r.m(), r.f().hover, app, prompts);
    actions.exportPresets({}, {}, "Looks");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

TEST(Refusals, EveryRefusalThatBeepsAlsoSaysWhatWasRefusedAndWhy) {
    struct Case {
        const char* name;
        std::function<void(RefusalRig&)> refused;
        const char* says;  // a phrase of the notice
    };
    using R = RefusalRig;
    const Case cases[] = {
        {"a transition into the first clip",
         [](R& r) {
             r.installCut({{0, 10}, {10, 20}});
             refused(r.m(), r.f().clips.setTransition(TransitionKind::flip, 0));
         },
         "first clip has no cut"},
        {"transitions without a cut", [](R& r) { refused(r.m(), r.f().clips.setTransitionAtAllCuts(TransitionKind::push)); },
         "no cuts"},
        {"the start of a freeze frame",
         [](R& r) {
             r.preview->timeValue = 4;
             refused(r.m(), r.f().clips.freezeAtPlayhead(1));
             r.beeper.beeps = 0;
             refused(r.m(), r.f().clips.trimClip(1, true, 4.5));
         },
         "freeze frame"},
        {"a trim into the next clip",
         [](R& r) {
             r.installCut({{0, 5}, {5, 10}});
             refused(r.m(), r.f().clips.trimClip(0, false, 7));
         },
         "trimmed any further"},
        {"a slip past the recording",
         [](R& r) {
             r.installCut({{0, 5}, {5, 10}});
             refused(r.m(), r.f().clips.slip(0, -1));
         },
         "no footage that far"},
        {"a cut leaving under 0.1 s",
         [](R& r) {
             r.installCut({{0, 5}, {5, 10}});
             r.preview->trimStartValue = 0.08;
             r.preview->trimEndValue = 10;
             refused(r.m(), r.f().clips.cutTrimmedRange());
         },
         "less than 0.1 s"},
        {"a clip edit on the locked Video lane",
         [](R& r) {
             r.m().setLocked(TrackLane::video, true);
             refused(r.m(), r.f().clips.splitAtPlayhead());
         },
         "Video is locked"},
        {"Direct Camera with nothing to follow",
         [](R& r) {
             r.preview->trimEndValue = 2;
             r.f().director.directCamera();
         },
         "nothing to follow"},
        {"the Director over the window's port",
         [](R& r) {
             r.f().recording.ports().director = &r.director;
             Commands::directWholeVideo(r.f(), {});
         },
         "nothing to follow"},
        {"the Director given", [](R& r) { Commands::directWholeVideo(r.f(), [](Features&) { return false; }); },
         "nothing to follow"},
        {"a zoom area too small", [](R& r) { r.f().items.finishZoomArea({0.2, 0.2}, {0.21, 0.5}); }, "too small"},
        {"a zoom area started off the screen",
         [](R& r) {
             r.points.screenX = 0.3;
             r.points.screenW = 0.4;
             r.f().items.finishZoomArea({0.1, 0.2}, {0.5, 0.6});
         },
         "start the drag on the screen"},
        {"a blur area too small",
         [](R& r) {
             r.m().window().setDrawingCensor(true);
             r.f().items.finishCensorArea({0.4, 0.4}, {0.402, 0.6});
         },
         "too small"},
        {"a blur area on the locked Blur lane",
         [](R& r) {
             r.m().setLocked(TrackLane::blur, true);
             r.f().items.finishCensorArea({0.1, 0.1}, {0.3, 0.3});
         },
         "Blur is locked"},
        {"a sound on every tap without a tap",
         [](R& r) {
             ostrel::AudioClip clip;
             clip.url = "/sounds/click.wav";
             clip.lane = ostrel::AudioLane::effects;
             auto audio = r.m().audio();
             audio.clips.push_back(clip);
             r.m().setAudio(audio);
             r.f().items.placeOnEveryTap(clip.id);
         },
         "no taps"},
        {"copying nothing", [](R& r) { r.f().items.copyTimelineSelection(); }, "Nothing is selected to copy"},
        {"cutting nothing", [](R& r) { r.f().items.cutTimelineSelection(); }, "Nothing is selected to cut"},
        {"duplicating nothing", [](R& r) { r.f().items.duplicateTimelineSelection(); },
         "Nothing is selected to duplicate"},
        {"pasting without a recording",
         [](R& r) {
             r.m().setFootage(std::nullopt);
             r.f().items.pasteTimeline();
         },
         "paste"},
        {"focus where nothing is", [](R& r) { r.f().items.focus(0.5, 0.5); }, "nothing there to focus on"},
        {"a tap off the screen",
         [](R& r) {
             r.points.offScreen = true;
             r.f().items.addTap(0.5, 0.5);
         },
         "A tap goes on the recorded screen"},
        {"unkeying a channel's only key",
         [](R& r) {
             const auto id = rollKeyedOnceInTheMiddle(r);
             r.f().keyframes.toggleKey(r.f().keyframes.shot(id), CameraChannel::roll);
         },
         "This key stays"},
        {"keyframes of no motion",
         [](R& r) {
             r.m().setMotion(ostrel::MotionPreset::static_);
             r.f().posing.editMotionAsKeyframes();
         },
         "doesn't move"},
        {"keyframes of a motion before the preview has it",
         [](R& r) {
             r.m().setMotion(ostrel::MotionPreset::float_);
             r.f().posing.editMotionAsKeyframes();
         },
         "until the preview"},
        {"a title style with none copied",
         [](R& r) {
             ostrel::Title title;
             r.m().setTitles({title});
             r.m().select(Selection::title(title.id));
             r.f().styles.pasteStyle(false);
         },
         "no title style"},
        {"a title style with no title to take it",
         [](R& r) {
             ostrel::Title title;
             r.m().setTitles({title});
             r.m().select(Selection::title(title.id));
             r.f().styles.copyStyle();
             r.m().setTitles({});
             r.f().styles.pasteStyle(true);
         },
         "no text titles"},
        {"a look with none copied", [](R& r) { r.f().styles.pasteStyle(false); }, "no look to paste"},
        {"a note pointed off the screen",
         [](R& r) {
             r.points.offScreen = true;
             notes::pick(r.f(), &r.points, 200, 100, 400, 200);
         },
         "A note points at the recorded screen"},
        {"exporting no presets", exportNoPresets, "nothing to export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusalRig r;
        c.refused(r);
        r.settle();
        EXPECT_EQ(r.beeper.beeps, 1);
        const auto notice = r.m().window().timelineNotice();
        ASSERT_TRUE(notice.has_value());
        EXPECT_NE(notice->find(c.says), std::string::npos) << *notice;
        // A whole sentence.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(notice->front()))) << *notice;
        EXPECT_EQ(notice->back(), '.') << *notice;
    }
}

}  // namespace
}  // namespace nimbalo
