// The features' edits with every argument given, as agents and scripted runs
// ask them: a refused one changes nothing, and a rule is the same whoever
// asks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "EditingRig.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/brand/BrandKit.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/clips/ClipEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Snapshot.h"

namespace nimbalo {
namespace {

using ostrel::TrackLane;
using test::EditingRig;

ostrel::Title headline(const char* text) {
    ostrel::Title t;
    t.text = text;
    t.start = 1;
    t.duration = 2;
    return t;
}

TEST(FeatureForms, ARefusedEditChangesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(EditingRig&)> setUp;
        std::function<EditStatus(Features&)> edit;
        EditRefusal::Kind kind;
    };
    const ostrel::Title gone = headline("Gone");
    const std::vector<Case> cases = {
        {"a title no list holds", {}, [&](Features& f) { return f.items.editTitles(ListEdit<ostrel::Title>::changing({gone})); },
         EditRefusal::Kind::notFound},
        {"a title removed twice over", {},
         [&](Features& f) {
             ListEdit<ostrel::Title> edit = ListEdit<ostrel::Title>::adding(headline("New"));
             edit.removed.push_back(gone.id);
             return f.items.editTitles(edit);
         },
         EditRefusal::Kind::notFound},
        {"a title on a locked lane", [](EditingRig& r) { r.m().setLocked(TrackLane::titles, true); },
         [](Features& f) { return f.items.setTitles({headline("Locked")}); }, EditRefusal::Kind::locked},
        {"a first headline on a locked lane", [](EditingRig& r) { r.m().setLocked(TrackLane::titles, true); },
         [](Features& f) {
             auto added = f.items.addTitle({headline("Locked")});
             return added ? EditStatus(ostrel::Ok{}) : EditStatus(ostrel::fail(added.error()));
         },
         EditRefusal::Kind::locked},
        {"a callout on a locked titles lane", [](EditingRig& r) { r.m().setLocked(TrackLane::titles, true); },
         [](Features& f) { return f.callouts.editCallouts(ListEdit<ostrel::Callout>::adding(ostrel::Callout{})); },
         EditRefusal::Kind::locked},
        {"captions on a locked lane", [](EditingRig& r) { r.m().setLocked(TrackLane::captions, true); },
         [](Features& f) { return f.captions.showCues({ostrel::CaptionCue{}}); }, EditRefusal::Kind::locked},
        {"a blur area on a locked lane", [](EditingRig& r) { r.m().setLocked(TrackLane::blur, true); },
         [](Features& f) { return f.items.addCensor(test::foundCensor("Email")); }, EditRefusal::Kind::locked},
        {"a camera move no list holds", {},
         [](Features& f) { return f.items.editShots(ListEdit<ostrel::CameraShot>::changing({ostrel::CameraShot{}})); },
         EditRefusal::Kind::notFound},
        {"an audio clip no list holds", {},
         [](Features& f) { return f.items.editAudioClips(ListEdit<ostrel::AudioClip>::changing({ostrel::AudioClip{}})); },
         EditRefusal::Kind::notFound},
        {"a fold no list holds", {},
         [](Features& f) { return f.multiDevice.editFolds(ListEdit<ostrel::DeviceFold>::changing({ostrel::DeviceFold{}})); },
         EditRefusal::Kind::notFound},
        {"a device track no list holds", {},
         [](Features& f) { return f.multiDevice.replaceTrack(ostrel::DeviceTrack{}); }, EditRefusal::Kind::notFound},
        {"a camera move on a locked lane", [](EditingRig& r) { r.m().setLocked(TrackLane::camera, true); },
         [](Features& f) {
             return f.items.editShots(ListEdit<ostrel::CameraShot>::adding(
                 ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 1, 2)));
         },
         EditRefusal::Kind::locked},
        {"a device move on a locked lane", [](EditingRig& r) { r.m().setLocked(TrackLane::device, true); },
         [](Features& f) {
             return f.items.editShots(ListEdit<ostrel::CameraShot>::adding(ostrel::CameraShot::deviceMove(1, 2)));
         },
         EditRefusal::Kind::locked},
        {"a sound on a locked lane", [](EditingRig& r) { r.m().setLocked(TrackLane::effects, true); },
         [](Features& f) {
             return f.items.editAudioClips(ListEdit<ostrel::AudioClip>::adding(
                 ostrel::AudioClip::make("/clips/ding.m4a", ostrel::AudioLane::effects, 1)));
         },
         EditRefusal::Kind::locked},
        {"the recording's volume on a locked video lane", [](EditingRig& r) { r.m().setLocked(TrackLane::video, true); },
         [](Features& f) { return f.items.setRecordingVolume(0); }, EditRefusal::Kind::locked},
        {"a fold on a locked rotation lane", [](EditingRig& r) { r.m().setLocked(TrackLane::rotation, true); },
         [](Features& f) { return f.multiDevice.editFolds(ListEdit<ostrel::DeviceFold>::adding(ostrel::DeviceFold{})); },
         EditRefusal::Kind::locked},
        {"a brand on a locked titles lane", [](EditingRig& r) { r.m().setLocked(TrackLane::titles, true); },
         [](Features& f) {
             ostrel::BrandedSettings b = f.brand.branded();
             b.titles.push_back(headline("Brand"));
             return f.brand.brandWith(b);
         },
         EditRefusal::Kind::locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingRig rig;
        rig.m().setStyle([&] {
            ostrel::Style s = rig.m().style();
            s.deviceScale = 0.9f;
            return s;
        }());
        if (c.setUp) c.setUp(rig);
        const Snapshot before = rig.m().snapshot();
        const EditStatus status = c.edit(rig.f());
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().kind, c.kind);
        EXPECT_EQ(status.error().message.back(), '.');
        EXPECT_TRUE(rig.m().snapshot() == before);
    }
}

// Each edit of the cut is one form for the window's rows, the agents and the
// scripted runs: refused on a locked Video lane and out of its range with
// nothing changed, else made as one undo step.
TEST(FeatureForms, EachCutEditChecksItsLockAndRangeAndIsOneStep) {
    using Edit = std::function<EditStatus(ClipEdits&)>;
    struct Case {
        const char* name;
        Edit inRange;
        std::vector<std::pair<Edit, EditRefusal::Kind>> outOfRange;
    };
    const auto bad = EditRefusal::Kind::badValue;
    const auto missing = EditRefusal::Kind::notFound;
    const std::vector<Case> cases = {
        {"split", [](ClipEdits& c) { return c.split(3); },
         {{[](ClipEdits& c) { return c.split(6); }, bad}, {[](ClipEdits& c) { return c.split(99); }, bad}}},
        {"freeze", [](ClipEdits& c) { return c.freeze(3, 1); },
         {{[](ClipEdits& c) { return c.freeze(99, 1); }, bad}, {[](ClipEdits& c) { return c.freeze(3, std::nan("")); }, bad}}},
        {"slip", [](ClipEdits& c) { return c.slip(0, -1); },
         {{[](ClipEdits& c) { return c.slip(0, 0); }, bad}, {[](ClipEdits& c) { return c.slip(3, 1); }, missing}}},
        {"roll", [](ClipEdits& c) { return c.roll(1, 1); },
         {{[](ClipEdits& c) { return c.roll(0, 1); }, bad},
          {[](ClipEdits& c) { return c.roll(1, 0); }, bad},
          {[](ClipEdits& c) { return c.roll(-1, 1); }, missing}}},
        {"keep", [](ClipEdits& c) { return c.keep({ostrel::EditSegment::make(1, 4)}); },
         {{[](ClipEdits& c) { return c.keep({}); }, bad},
          {[](ClipEdits& c) { return c.keep({ostrel::EditSegment::make(1, 1.05)}); }, bad},
          {[](ClipEdits& c) { return c.keep({ostrel::EditSegment::make(25, 31)}); }, bad}}},
        {"delete a range", [](ClipEdits& c) { return c.deleteRange(1, 2); },
         {{[](ClipEdits& c) { return c.deleteRange(1, 1.02); }, bad},
          {[](ClipEdits& c) { return c.deleteRange(-1, 2); }, bad}}},
        {"delete a clip", [](ClipEdits& c) { return c.deleteClip(1); },
         {{[](ClipEdits& c) { return c.deleteClip(2); }, missing}}},
        {"speed", [](ClipEdits& c) { return c.speed(0, 2); }, {{[](ClipEdits& c) { return c.speed(5, 2); }, missing}}},
        {"trim", [](ClipEdits& c) { return c.trim(1, 10); }, {{[](ClipEdits& c) { return c.trim(4, 4.2); }, bad}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingRig rig;
        rig.installCut({{2, 8}, {12, 18}});
        const Snapshot before = rig.m().snapshot();
        const size_t steps = rig.m().history().size();
        const auto unchanged = [&] {
            rig.settle();
            rig.m().checkpoint();
            EXPECT_TRUE(rig.m().snapshot() == before);
            EXPECT_EQ(rig.m().history().size(), steps);
        };

        rig.m().setLocked(TrackLane::video, true);
        const EditStatus locked = c.inRange(rig.f().clips);
        ASSERT_FALSE(locked.ok());
        EXPECT_EQ(locked.error().kind, EditRefusal::Kind::locked);
        unchanged();
        rig.m().setLocked(TrackLane::video, false);

        for (const auto& [edit, kind] : c.outOfRange) {
            const EditStatus refused = edit(rig.f().clips);
            ASSERT_FALSE(refused.ok());
            EXPECT_EQ(refused.error().kind, kind);
            EXPECT_EQ(refused.error().message.back(), '.');
            unchanged();
        }

        ASSERT_TRUE(c.inRange(rig.f().clips).ok());
        rig.settle();
        EXPECT_FALSE(rig.m().snapshot() == before);
        rig.m().checkpoint();
        EXPECT_EQ(rig.m().history().size(), steps + 1);
        rig.m().undo();
        rig.settle();
        EXPECT_TRUE(rig.m().snapshot() == before);
    }
}

// A screenshot has no cut: every edit of one says so.
TEST(FeatureForms, AScreenshotHasNoCutToEdit) {
    EditingRig rig;
    rig.preview->still = true;
    const EditStatus split = rig.f().clips.split(1);
    ASSERT_FALSE(split.ok());
    EXPECT_EQ(split.error().kind, EditRefusal::Kind::noTimeline);
    EXPECT_EQ(split.error().message, "A screenshot has no timeline to cut; only recordings do.");
}

// The window's Add Title and an agent's add ask the same feature, so the
// first headline makes a larger device 64% once, and a picture or a later
// headline leaves it.
TEST(FeatureForms, AFirstHeadlineMakesRoomTheSameWayForEveryCaller) {
    struct Case {
        const char* name;
        std::function<void(Features&)> before;
        std::function<void(Features&)> add;
        float scale;
    };
    ostrel::Title picture = headline("");
    picture.text.clear();
    picture.image = "/pictures/logo.png";
    const std::vector<Case> cases = {
        {"the window's Add Title", {}, [](Features& f) { f.items.addTitle(); }, 0.64f},
        {"a first headline asked for", {}, [](Features& f) { ASSERT_TRUE(f.items.addTitle({headline("Hi")}).value().deviceShrunk); }, 0.64f},
        {"one that keeps the device's size", {},
         [](Features& f) { ASSERT_FALSE(f.items.addTitle({headline("Hi"), true}).value().deviceShrunk); }, 0.9f},
        {"a picture", {}, [&](Features& f) { ASSERT_FALSE(f.items.addTitle({picture}).value().deviceShrunk); }, 0.9f},
        {"a headline after a picture", [&](Features& f) { ASSERT_TRUE(f.items.addTitle({picture}).ok()); },
         [](Features& f) { ASSERT_TRUE(f.items.addTitle({headline("Hi")}).value().deviceShrunk); }, 0.64f},
        {"a second headline",
         [](Features& f) {
             ASSERT_TRUE(f.items.addTitle({headline("One"), true}).ok());
         },
         [](Features& f) { ASSERT_FALSE(f.items.addTitle({headline("Two")}).value().deviceShrunk); }, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingRig rig;
        rig.m().updateStyle([](ostrel::Style& s) { s.deviceScale = 0.9f; });
        if (c.before) c.before(rig.f());
        const size_t titles = rig.m().titles().size();
        c.add(rig.f());
        EXPECT_EQ(rig.m().titles().size(), titles + 1);
        EXPECT_FLOAT_EQ(rig.m().style().deviceScale, c.scale);
    }
}

// The clip's speed is checked in one place for the speed menu and an agent:
// a held frame has none, and a refused speed leaves the cut as it was.
TEST(FeatureForms, AClipsSpeedIsCheckedOnceForEveryCaller) {
    EditingRig rig;
    rig.installCut({{0, 10}, {10, 20}});
    ostrel::EditList held = rig.cut();
    held.freeze(15, 1);
    int frozen = -1;
    for (size_t i = 0; i < held.segments.size(); ++i)
        if (held.segments[i].freeze) frozen = int(i);
    ASSERT_GE(frozen, 0);
    const ostrel::EditList was = held;
    struct Case {
        int clip;
        EditRefusal::Kind kind;
        const char* message;
    };
    for (const Case& c : {Case{frozen, EditRefusal::Kind::badValue, "A held frame has no speed."},
                          Case{int(held.segments.size()), EditRefusal::Kind::notFound, "No clip has that number."}}) {
        const EditStatus status = ClipEdits::setSpeed(held, c.clip, 2);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().kind, c.kind);
        EXPECT_EQ(status.error().message, c.message);
        EXPECT_TRUE(held.segments == was.segments);
    }
    ASSERT_TRUE(ClipEdits::setSpeed(held, 0, 20).ok());
    EXPECT_DOUBLE_EQ(held.segments[0].speed, 8);

    // The window's speed menu on the held frame beeps and changes nothing.
    rig.m().setEdits(was);
    rig.settle();
    rig.m().setSelectedClip(frozen);
    refused(rig.m(), rig.f().clips.setClipSpeed(2));
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_TRUE(rig.m().edits()->segments == was.segments);
}

}  // namespace
}  // namespace nimbalo
