// The features' edits with every argument given, as agents and scripted runs
// ask them: a refused one changes nothing, and a rule is the same whoever
// asks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditingRig.h"
#include "NimbaloApp/editing/EditRefusal.h"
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
    rig.f().clips.setClipSpeed(2);
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_TRUE(rig.m().edits()->segments == was.segments);
}

}  // namespace
}  // namespace nimbalo
