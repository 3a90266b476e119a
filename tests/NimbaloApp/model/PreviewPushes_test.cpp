// What each write of a project field sends to the live preview, and the
// fields that follow a write: replay, device scale, App Store export
// settings, extra-device rows, the clip selection and the lane filters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModelTestKit.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {
namespace {

using test::ModelRig;
using Log = std::vector<std::string>;

struct HookCase {
    const char* field;
    std::function<void(AppModel&)> write;  // a write of a new value
    Log changed;                           // the preview calls it gives
    Log again;                             // the calls when the same value is written again
};

ostrel::Title titleAt(double start) {
    ostrel::Title t;
    t.start = start;
    return t;
}

std::vector<HookCase> hookTable() {
    using namespace ostrel;
    const Log lanes{"setTitles",           "setCallouts",     "setCameraShots", "setPrimaryRotations",
                    "setPrimaryFolds",     "setOuterVideo",   "setAudio"};
    return {
        {"motion", [](AppModel& m) { m.setMotion(MotionPreset::float_); }, {"setMotion", "seek", "play"},
         {"setMotion"}},
        {"aspect", [](AppModel& m) { m.setAspect(OutputAspect::portrait); }, {"setAspect", "setStyle"},
         {"setAspect", "setStyle"}},
        {"backgroundMode", [](AppModel& m) { m.setBackgroundMode(BackgroundMode::solid); }, {"setBackground"},
         {"setBackground"}},
        {"color1", [](AppModel& m) { m.setColor1({1, 0, 0, 1}); }, {"setBackground"}, {"setBackground"}},
        {"color2", [](AppModel& m) { m.setColor2({0, 1, 0, 1}); }, {"setBackground"}, {"setBackground"}},
        {"backgroundImage", [](AppModel& m) { m.setBackgroundImage("/pics/a.png"); }, {"setBackground"},
         {"setBackground"}},
        {"backgroundVideo", [](AppModel& m) { m.setBackgroundVideo("/clips/b.mov"); }, {"setBackground"},
         {"setBackground"}},
        {"environmentImage", [](AppModel& m) { m.setEnvironmentImage("/pics/room.hdr"); }, {"setEnvironment"},
         {"setEnvironment"}},
        {"scene", [](AppModel& m) { m.setScene(SceneChoice{"desk", 0.8f, std::nullopt}); }, {"setScene"}, {}},
        {"style", [](AppModel& m) { m.updateStyle([](Style& s) { s.reflection = 0.3f; }); }, {"setStyle"},
         {"setStyle"}},
        {"audio", [](AppModel& m) { m.updateAudio([](AudioSettings& a) { a.musicVolume = 0.3f; }); }, {"setAudio"},
         {"setAudio"}},
        {"titles", [](AppModel& m) { m.setTitles({titleAt(1)}); }, {"setTitles"}, {"setTitles"}},
        {"cards", [](AppModel& m) { m.updateCards([](CardSettings& c) { c.intro = true; }); }, {"setTitles"},
         {"setTitles"}},
        {"callouts", [callout = Callout{}](AppModel& m) { m.setCallouts({callout}); }, {"setCallouts"}, {}},
        {"captions", [](AppModel& m) { m.updateCaptions([](CaptionTrack& c) { c.enabled = false; }); },
         {"setCaptions"}, {"setCaptions"}},
        {"shots", [](AppModel& m) { m.setShots({CameraShot{}}); }, {"setCameraShots"}, {"setCameraShots"}},
        {"crop", [](AppModel& m) { m.setCrop(CropSettings{0.1f, 0, 0, 0}); }, {"setCrop"}, {"setCrop"}},
        {"extraTracks",
         [](AppModel& m) { m.setExtraTracks({DeviceTrack::make(Uuid::random(), "Pad", "/clips/pad.mov", 4, 0)}); },
         {"setExtraTracks"}, {"setExtraTracks"}},
        {"primaryPlacement", [](AppModel& m) { m.setPrimaryPlacement(PrimaryPlacement{0.2f, 0, 0, 1}); },
         {"setPrimaryPlacement"}, {"setPrimaryPlacement"}},
        {"primaryVisibleEnd", [](AppModel& m) { m.setPrimaryVisibleEnd(4.0); }, {"setPrimaryVisibleEnd"},
         {"setPrimaryVisibleEnd"}},
        {"rotationMarkers", [](AppModel& m) { m.setRotationMarkers({DeviceRotation{}}); }, {"setPrimaryRotations"},
         {"setPrimaryRotations"}},
        {"foldMarkers", [](AppModel& m) { m.setFoldMarkers({DeviceFold{}}); }, {"setPrimaryFolds"},
         {"setPrimaryFolds"}},
        {"outerVideo", [](AppModel& m) { m.setOuterVideo("/clips/outer.mov"); }, {"setOuterVideo"},
         {"setOuterVideo"}},
        {"outerVideoOffset", [](AppModel& m) { m.setOuterVideoOffset(0.5); }, {"setOuterVideo"},
         {"setOuterVideo"}},
        {"offLanes", [](AppModel& m) { m.setOffLanes({TrackLane::music}); }, lanes, {}},
        {"censors", [](AppModel& m) { m.setCensors({Censor{}}); }, {"setCensors"}, {"setCensors"}},
        {"touches", [](AppModel& m) { m.updateTouches([](TouchSet& t) { t.indicatorRadius = 0.02f; }); },
         {"setTouches"}, {"setTouches"}},
        {"footage", [](AppModel& m) { m.setFootage(Footage::single("/clips/Other.mov", 8)); }, {}, {}},
        {"edits", [](AppModel& m) { m.setEdits(EditList::identity(10)); }, {}, {}},
        {"selectedClip", [](AppModel& m) { m.setSelectedClip(0); }, {}, {}},
    };
}

// Every field's write gives exactly its preview calls, once and in order;
// a write of the value already held pushes again, except for the three
// fields that compare first.
TEST(PreviewPushes, EveryFieldWriteGivesExactlyItsPreviewCalls) {
    for (const HookCase& c : hookTable()) {
        SCOPED_TRACE(c.field);
        ModelRig r;
        r.preview->log.clear();
        c.write(r.m());
        r.clock.turn();  // background and scene are applied on a later turn
        EXPECT_EQ(r.preview->log, c.changed);

        // The same value again: read it back and write it unchanged.
        r.preview->log.clear();
        c.write(r.m());
        r.clock.turn();
        EXPECT_EQ(r.preview->log, c.again);
    }
}

TEST(PreviewPushes, MotionReplaysOnlyARealChangeOfALoadedRecording) {
    {
        ModelRig r(false);
        r.preview->log.clear();  // the window's own look, told when it was made
        r.m().setMotion(ostrel::MotionPreset::float_);
        EXPECT_EQ(r.preview->log, Log{"setMotion"});
    }
    {
        ModelRig r;
        r.preview->trimStartValue = 1.5;
        r.preview->reduceMotionValue = true;
        r.preview->log.clear();
        r.m().setMotion(ostrel::MotionPreset::float_);
        EXPECT_EQ(r.preview->log, (Log{"setMotion", "showSettled"}));
        r.preview->reduceMotionValue = false;
        r.preview->log.clear();
        r.m().setMotion(ostrel::MotionPreset::tiltSlide);
        EXPECT_EQ(r.preview->log, (Log{"setMotion", "seek", "play"}));
        EXPECT_EQ(r.preview->seeks.back(), 1.5);
    }
}

TEST(PreviewPushes, AspectRebasesAnUntouchedDeviceScaleAndForcesAppStoreExport) {
    ModelRig r;
    const float portraitScale = ostrel::defaultStyle().deviceScale;
    r.m().setAspect(ostrel::OutputAspect::portrait);
    EXPECT_EQ(r.m().style().deviceScale, portraitScale);
    r.m().setAspect(ostrel::OutputAspect::landscape);
    EXPECT_EQ(r.m().style().deviceScale, 0.9f);

    // A scale the user moved stays.
    r.m().updateStyle([](ostrel::Style& s) { s.deviceScale = 0.95f; });
    r.m().setAspect(ostrel::OutputAspect::portrait);
    EXPECT_EQ(r.m().style().deviceScale, 0.95f);

    // A restore keeps the scale but still forces the App Store settings.
    r.m().updateStyle([&](ostrel::Style& s) { s.deviceScale = portraitScale; });
    r.f().exports.setCodec(ostrel::OutputCodec::prores4444);
    r.f().exports.setTenBit(true);
    auto restored = r.m().snapshot();
    restored.aspect = ostrel::OutputAspect::appStore886;
    ASSERT_TRUE(r.m().restore(restored));
    EXPECT_EQ(r.m().style().deviceScale, portraitScale);
    EXPECT_EQ(r.f().exports.codec(), ostrel::OutputCodec::h264);
    EXPECT_EQ(r.f().exports.fps(), 30);
    EXPECT_FALSE(r.f().exports.tenBit());
}

TEST(PreviewPushes, BackgroundPushesCarryTheirWritesValueAndAnOlderOneNeverLandsLast) {
    ModelRig r;
    r.m().setBackgroundMode(ostrel::BackgroundMode::solid);
    r.clock.turn();
    r.preview->backgrounds.clear();
    for (double red : {0.2, 0.4, 0.6}) r.m().setColor1({red, 0, 0, 1});
    r.clock.turn();
    ASSERT_EQ(r.preview->backgrounds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& solid = std::get<ostrel::BackgroundChoice::Solid>(r.preview->backgrounds[i].value);
        EXPECT_FLOAT_EQ(solid.color.r, float(0.2 * double(i + 1)));
    }
    // A push that comes in after a newer one was applied is dropped.
    const uint64_t newest = r.preview->backgroundSequence;
    r.preview->setBackground(ostrel::BackgroundChoice::Auto{}, newest - 1);
    EXPECT_EQ(r.preview->backgrounds.size(), 3u);
}

TEST(PreviewPushes, ComposesTheBackgroundFromTheMode) {
    using B = ostrel::BackgroundChoice;
    ModelRig r;
    r.m().setColor1({1, 0, 0, 1});
    r.m().setColor2({0, 0, 1, 1});
    const std::vector<std::pair<ostrel::BackgroundMode, B>> table{
        {ostrel::BackgroundMode::auto_, B::Auto{}},
        {ostrel::BackgroundMode::gradient, B::Gradient{{1, 0, 0}, {0, 0, 1}}},
        {ostrel::BackgroundMode::solid, B::Solid{{1, 0, 0}}},
        {ostrel::BackgroundMode::image, B::Auto{}},  // no picture chosen
        {ostrel::BackgroundMode::video, B::Auto{}},
        {ostrel::BackgroundMode::blur, B::BlurredVideo{}},
        {ostrel::BackgroundMode::transparent, B::Transparent{}},
    };
    for (const auto& [mode, expected] : table) {
        r.m().setBackgroundMode(mode);
        EXPECT_EQ(r.m().background(), expected) << int(mode);
    }
    r.m().setBackgroundImage("/pics/a.png");
    r.m().setBackgroundMode(ostrel::BackgroundMode::image);
    EXPECT_EQ(r.m().background(), B(B::Image{"/pics/a.png"}));
}

TEST(PreviewPushes, SwitchedOffLanesLeaveTheirItemsOutOfThePreview) {
    ModelRig r;
    r.m().setTitles({titleAt(1)});
    r.m().setCallouts({ostrel::Callout{}});
    r.m().setRotationMarkers({ostrel::DeviceRotation{}});
    r.m().setFoldMarkers({ostrel::DeviceFold{}});
    r.m().setOuterVideo("/clips/outer.mov");
    r.m().setOffLanes({ostrel::TrackLane::titles, ostrel::TrackLane::rotation, ostrel::TrackLane::cover});
    EXPECT_TRUE(r.preview->titles.empty());
    EXPECT_TRUE(r.preview->callouts.empty());
    EXPECT_TRUE(r.preview->rotations.empty());
    EXPECT_TRUE(r.preview->folds.empty());
    EXPECT_FALSE(r.preview->outerVideo);
    EXPECT_EQ(r.m().titles().size(), 1u);  // the model keeps them

    // Writes while the lanes are off stay filtered.
    r.m().setTitles({titleAt(2)});
    EXPECT_TRUE(r.preview->titles.empty());
    r.m().setOffLanes({});
    EXPECT_EQ(r.preview->titles.size(), 1u);
    EXPECT_EQ(r.preview->callouts.size(), 1u);
    EXPECT_EQ(r.preview->outerVideo, std::filesystem::path("/clips/outer.mov"));
}

TEST(PreviewPushes, TouchesReachThePreviewOnTheEditedTimeLine) {
    ModelRig r;
    ostrel::TouchSet touches;
    touches.tracks.push_back(ostrel::TouchSet::tap(5.0, 0.5f, 0.5f));
    r.m().setEdits(ostrel::EditList{{ostrel::EditSegment::make(4, 10)}, {}});
    r.m().setTouches(touches);
    EXPECT_EQ(r.preview->touchesSent, r.m().edits()->remap(touches));
    EXPECT_NE(r.preview->touchesSent, touches);
}

TEST(PreviewPushes, SelectingAClipShowsTheItemTabAndInEditModeTheInspector) {
    ModelRig r;
    r.m().window().setShowInspector(false);
    r.m().setSelectedClip(1);
    EXPECT_EQ(r.m().window().inspectorTab(), InspectorTab::item);
    EXPECT_FALSE(r.m().window().showInspector());
    r.m().window().setMode(AppMode::edit);
    r.m().window().setInspectorTab(InspectorTab::scene);
    r.m().setSelectedClip(std::nullopt);
    EXPECT_EQ(r.m().window().inspectorTab(), InspectorTab::scene);
    r.m().setSelectedClip(0);
    EXPECT_TRUE(r.m().window().showInspector());
}

TEST(PreviewPushes, RestingStyleFollowsTheAspect) {
    ModelRig r;
    EXPECT_EQ(r.m().restingStyle(), r.m().style());
    r.m().setAspect(ostrel::OutputAspect::square);
    EXPECT_EQ(r.m().restingStyle().deviceScale, ostrel::defaultStyle().deviceScale);
    EXPECT_EQ(r.m().restingStyle().bgParallax, 0.6f);
}

}  // namespace
}  // namespace nimbalo
