// Undo and Redo titles: the name of a step from the first difference of its
// two snapshots, in the rules' order, and the names automatic steps carry.
#include <gtest/gtest.h>

#include <functional>

#include "ModelTestKit.h"

namespace nimbalo {
namespace {

using test::ModelRig;
using ostrel::EditList;
using ostrel::EditSegment;

struct Change {
    const char* what;
    std::function<void(Snapshot& from, Snapshot& to)> apply;
    const char* name;
};

Snapshot withCut(Snapshot s, EditList list) {
    s.edits = std::optional<EditList>(std::move(list));
    return s;
}

ostrel::Title title(bool picture) {
    ostrel::Title t;
    if (picture) t.image = "/p/logo.png";
    return t;
}

ostrel::CameraShot keyShot(size_t keys) {
    ostrel::CameraShot s = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 2);
    s.keys.resize(keys);
    return s;
}

TEST(StepNames, EachKindOfChangeHasItsName) {
    ModelRig r;
    const EditList two{{EditSegment::make(0, 4), EditSegment::make(4, 10)}, {}};
    const Change changes[] = {
        {"cut removed", [&](Snapshot& f, Snapshot&) { f = withCut(f, two); }, "Reset Edits"},
        {"split", [&](Snapshot&, Snapshot& t) { t = withCut(t, two); }, "Split"},
        {"freeze frame wins over added segments",
         [&](Snapshot&, Snapshot& t) {
             EditList l = two;
             l.segments.push_back(EditSegment::make(10, 10, 1, true, 2));
             t = withCut(t, l);
         },
         "Freeze Frame"},
        {"split also changing a speed",
         [&](Snapshot& f, Snapshot& t) {
             f = withCut(f, EditList{{two.segments[0]}, {}});
             EditList l = two;
             l.segments[0].speed = 2;
             t = withCut(t, l);
         },
         "Split"},
        {"clip deleted",
         [&](Snapshot& f, Snapshot& t) {
             f = withCut(f, two);
             t = withCut(t, EditList{{two.segments[0]}, {}});
         },
         "Delete Clip"},
        {"exit transition",
         [&](Snapshot& f, Snapshot& t) {
             f = withCut(f, two);
             EditList l = two;
             l.exit = ostrel::TransitionKind::flip;
             t = withCut(t, l);
         },
         "Transition"},
        {"segment transition",
         [&](Snapshot& f, Snapshot& t) {
             f = withCut(f, two);
             EditList l = two;
             l.segments[1].transition = ostrel::TransitionKind::slide;
             t = withCut(t, l);
         },
         "Transition"},
        {"reorder",
         [&](Snapshot& f, Snapshot& t) {
             f = withCut(f, two);
             t = withCut(t, EditList{{two.segments[1], two.segments[0]}, {}});
         },
         "Reorder Clips"},
        {"speed",
         [&](Snapshot& f, Snapshot& t) {
             f = withCut(f, two);
             EditList l = two;
             l.segments[1].speed = 1.5;
             t = withCut(t, l);
         },
         "Speed Change"},
        {"clip trim",
         [&](Snapshot& f, Snapshot& t) {
             f = withCut(f, two);
             EditList l = two;
             l.segments[1].sourceEnd = 9;
             t = withCut(t, l);
         },
         "Clip Trim"},
        {"screenshot length", [](Snapshot& f, Snapshot& t) { f.stillDuration = 3; t.stillDuration = 4; },
         "Screenshot Length"},
        {"face cam added",
         [](Snapshot&, Snapshot& t) {
             ostrel::DeviceTrack d;
             d.face = ostrel::FaceCam{};
             t.extraTracks = std::vector<ostrel::DeviceTrack>{d};
         },
         "Add Face Cam"},
        {"device track added", [](Snapshot&, Snapshot& t) { t.extraTracks = std::vector<ostrel::DeviceTrack>(1); },
         "Add Device Track"},
        {"device track deleted", [](Snapshot& f, Snapshot&) { f.extraTracks = std::vector<ostrel::DeviceTrack>(1); },
         "Delete Device Track"},
        {"face cam changed",
         [](Snapshot& f, Snapshot& t) {
             ostrel::DeviceTrack d;
             d.face = ostrel::FaceCam{};
             f.extraTracks = std::vector<ostrel::DeviceTrack>{d};
             d.start = 2;
             t.extraTracks = std::vector<ostrel::DeviceTrack>{d};
         },
         "Face Cam Change"},
        {"placement only", [](Snapshot&, Snapshot& t) { t.primaryPlacement.posX = 0.2f; }, "Device Track Change"},
        {"rotation added", [](Snapshot&, Snapshot& t) { t.rotationMarkers = std::vector<ostrel::DeviceRotation>(1); },
         "Add Rotation"},
        {"fold deleted", [](Snapshot& f, Snapshot&) { f.foldMarkers = std::vector<ostrel::DeviceFold>(1); },
         "Delete Fold"},
        {"outer screen cleared", [](Snapshot& f, Snapshot&) { f.outerVideo = "/c/outer.mov"; }, "Clear Outer Screen"},
        {"outer screen offset",
         [](Snapshot& f, Snapshot& t) {
             f.outerVideo = t.outerVideo = "/c/outer.mov";
             t.outerVideoOffset = 0.01;
         },
         "Outer Screen Change"},
        {"outer offset within tolerance then background",
         [](Snapshot&, Snapshot& t) { t.outerVideoOffset = 0.004; }, "Background Change"},
        {"lane turned off", [](Snapshot&, Snapshot& t) { t.offLanes = {ostrel::TrackLane::titles}; }, "Turn Off Track"},
        {"off lane swapped",
         [](Snapshot& f, Snapshot& t) {
             f.offLanes = {ostrel::TrackLane::titles};
             t.offLanes = {ostrel::TrackLane::music};
         },
         "Turn On Track"},
        {"captions added",
         [](Snapshot&, Snapshot& t) {
             ostrel::CaptionTrack c = *t.captions;
             c.cues.push_back(ostrel::CaptionCue::make(ostrel::Uuid::random(), 0, 1, "Hi"));
             t.captions = c;
         },
         "Add Captions"},
        {"clips", [](Snapshot&, Snapshot& t) { t.clips = std::vector<ostrel::FootageClip>{{"/c/b.mov", 3, 0}}; },
         "Clips Change"},
        {"trim", [](Snapshot&, Snapshot& t) { t.trim = Trim{1, std::nullopt}; }, "Trim"},
        {"callout deleted", [](Snapshot& f, Snapshot&) { f.callouts = std::vector<ostrel::Callout>(1); },
         "Delete Callout"},
        {"picture added", [](Snapshot&, Snapshot& t) { t.titles = std::vector<ostrel::Title>{title(true)}; },
         "Add Picture"},
        {"text title deleted",
         [](Snapshot& f, Snapshot& t) {
             const auto a = title(true), b = title(false);
             f.titles = std::vector<ostrel::Title>{a, b};
             t.titles = std::vector<ostrel::Title>{a};
         },
         "Delete Title"},
        {"second of three titles edited",
         [](Snapshot& f, Snapshot& t) {
             std::vector<ostrel::Title> v{title(false), title(true), title(false)};
             f.titles = v;
             v[1].text = "New";
             t.titles = v;
         },
         "Picture Change"},
        {"camera keyframe added",
         [](Snapshot& f, Snapshot& t) {
             const auto s = keyShot(2);
             f.shots = std::vector<ostrel::CameraShot>{s};
             auto more = s;
             more.keys.push_back({});
             t.shots = std::vector<ostrel::CameraShot>{more};
         },
         "Add Camera Keyframe"},
        {"camera keyframe moved",
         [](Snapshot& f, Snapshot& t) {
             const auto s = keyShot(2);
             f.shots = std::vector<ostrel::CameraShot>{s};
             auto moved = s;
             moved.keys[1].yaw = 10;
             t.shots = std::vector<ostrel::CameraShot>{moved};
         },
         "Camera Keyframe Change"},
        {"camera move added",
         [](Snapshot&, Snapshot& t) {
             t.shots = std::vector<ostrel::CameraShot>{ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 0, 2)};
         },
         "Add Camera Move"},
        {"camera move edited",
         [](Snapshot& f, Snapshot& t) {
             const auto s = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 0, 2);
             f.shots = std::vector<ostrel::CameraShot>{s};
             auto longer = s;
             longer.duration = 4;
             t.shots = std::vector<ostrel::CameraShot>{longer};
         },
         "Camera Move Change"},
        {"blur", [](Snapshot&, Snapshot& t) { t.censors = std::vector<ostrel::Censor>(1); }, "Blur"},
        {"crop", [](Snapshot&, Snapshot& t) { t.crop.top = 0.1f; }, "Crop"},
        {"taps",
         [](Snapshot&, Snapshot& t) {
             ostrel::TouchSet s;
             s.indicatorRadius = 3;
             t.touches = s;
         },
         "Taps"},
        {"cards",
         [](Snapshot&, Snapshot& t) {
             ostrel::CardSettings c;
             c.intro = true;
             t.cards = c;
         },
         "Intro & Outro"},
        {"audio",
         [](Snapshot&, Snapshot& t) {
             ostrel::AudioSettings a;
             a.recordingVolume = 0.5f;
             t.audio = a;
         },
         "Audio Change"},
        {"motion", [](Snapshot&, Snapshot& t) { t.motion = ostrel::MotionPreset::orbitGlide; }, "Motion Preset"},
        {"format", [](Snapshot&, Snapshot& t) { t.aspect = ostrel::OutputAspect::portrait; }, "Format"},
        {"environment", [](Snapshot&, Snapshot& t) { t.environmentImage = "/e/studio.hdr"; }, "Studio Light"},
        {"scene", [](Snapshot&, Snapshot& t) { t.scene = ostrel::SceneChoice{"loft", 0.9f, std::nullopt}; }, "Rendered Scene"},
        {"look", [](Snapshot&, Snapshot& t) {
             ostrel::Style s = *t.style;
             s.vignette = 0.4f;
             t.style = s;
         },
         "Vignette"},
        {"background colour", [](Snapshot&, Snapshot& t) { t.color1.red = 1; }, "Background Change"},
        {"nothing", [](Snapshot&, Snapshot&) {}, "Background Change"},
    };
    for (const auto& c : changes) {
        Snapshot from = r.m().snapshot();
        Snapshot to = from;
        c.apply(from, to);
        EXPECT_EQ(r.m().stepName(from, to), c.name) << c.what;
    }
}

TEST(StepNames, LookChangesAreNamedByTheAspectsTheyTouch) {
    const ostrel::Style base;
    struct Case {
        const char* what;
        std::function<void(ostrel::Style&)> apply;
        const char* name;
    };
    const Case cases[] = {
        {"stage only", [](ostrel::Style& s) { s.stage = ostrel::Stage::loft; }, "Style Change"},
        {"glow and its colour", [](ostrel::Style& s) { s.glow = 0.5f; s.glowColor = {1, 0, 0}; }, "Glow"},
        {"two aspects", [](ostrel::Style& s) { s.glow = 0.5f; s.vignette = 0.3f; }, "Style Change"},
        {"three aspects", [](ostrel::Style& s) { s.glow = 0.5f; s.vignette = 0.3f; s.bgGrain = 0.2f; }, "Look"},
        {"moved and turned", [](ostrel::Style& s) { s.deviceX = 0.1f; s.deviceYawDeg = 20; }, "Placement"},
        {"scaled", [](ostrel::Style& s) { s.deviceScale = 0.5f; }, "Device Size"},
        {"moved", [](ostrel::Style& s) { s.deviceY = 0.2f; }, "Device Position"},
        {"turned", [](ostrel::Style& s) { s.deviceRollDeg = 5; }, "Device Rotation"},
        {"logo", [](ostrel::Style& s) { s.deviceLogo = !s.deviceLogo; }, "Device Finish"},
        {"scroll", [](ostrel::Style& s) { s.scrollScreen = !s.scrollScreen; }, "Screenshot Scroll"},
    };
    for (const auto& c : cases) {
        ostrel::Style to = base;
        c.apply(to);
        EXPECT_EQ(AppModel::styleStepName(base, to), c.name) << c.what;
    }
}

TEST(StepNames, UndoAndRedoTitlesNameThePendingAndRecordedSteps) {
    ModelRig r;
    EXPECT_EQ(r.m().undoTitle(), "Undo");
    EXPECT_EQ(r.m().redoTitle(), "Redo");
    r.m().setColor1(ModelColor{1, 0, 0, 1});
    r.clock.advance(0.3);  // not yet recorded, already named
    EXPECT_EQ(r.m().undoTitle(), "Undo Background Change");
    r.settle();
    auto titles = r.m().titles();
    titles.push_back(title(false));
    r.m().setTitles(titles);
    r.m().checkpoint();
    EXPECT_EQ(r.m().undoTitle(), "Undo Add Title");
    r.m().undo();
    EXPECT_EQ(r.m().undoTitle(), "Undo Background Change");
    EXPECT_EQ(r.m().redoTitle(), "Redo Add Title");
}

TEST(StepNames, AutomaticStepsKeepTheNamesTheirMakersGave) {
    ModelRig r;
    const Snapshot from = r.m().snapshot();
    auto titles = r.m().titles();
    titles.push_back(title(false));
    r.m().setTitles(titles);
    r.m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 0, 2)});
    r.m().checkpoint();
    const Snapshot to = r.m().snapshot();
    r.m().addAutoStep({from, to, "Polish"});
    EXPECT_EQ(r.m().undoTitle(), "Undo Polish");
    r.m().setFirstPassStep(AppModel::StepEnds{from, to});
    EXPECT_EQ(r.m().undoTitle(), "Undo Automatic Edit");
}

}  // namespace
}  // namespace nimbalo
