// The project as an agent reads it, and what one moment of its video shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "trevanta_mcp/project/Describe.h"

using mcp::Value;

namespace {

ostrel::TouchTrack tapAt(float t) { return ostrel::TouchSet::tap(t, 0.5f, 0.5f); }

mcp::OpenedProject opened(const std::function<void(ostrel::ProjectFile&)>& adjust = {}) {
    mcp::OpenedProject project;
    project.name = "Demo";
    project.url = "/projects/Demo.kestrune";
    project.file.trimStart = 1;
    project.file.trimEnd = 11;
    if (adjust) adjust(project.file);
    return project;
}

TEST(DescribeProject, WritesTheFileInItsOwnWords) {
    auto project = opened([](ostrel::ProjectFile& f) {
        f.aspect = ostrel::OutputAspect::appStore886;
        f.style.stage = ostrel::Stage::walnut;
        ostrel::Title title;
        title.text = "Ship it", title.depth = ostrel::LayerDepth::scene, title.animIn = ostrel::TextAnim::popWords;
        title.background = ostrel::TitleBackground::pill, title.start = 0.5, title.duration = 1.25;
        ostrel::Title picture = title;
        picture.image = "/pictures/Logo Mark.png", picture.background = ostrel::TitleBackground::none;
        f.titles = {title, picture};
        ostrel::CameraShot zoom;
        zoom.kind = ostrel::CameraMoveKind::zoomToArea, zoom.rect = {0.1f, 0.2f, 0.3f, 0.4f}, zoom.start = 2;
        ostrel::CameraShot orbit = zoom;
        orbit.kind = ostrel::CameraMoveKind::orbit, orbit.target = ostrel::ShotTarget::device;
        f.shots = {zoom, orbit};
        f.audio.music = "/music/old.m4a";
        f.audio.clips = {ostrel::AudioClip::make("/music/Song.m4a", ostrel::AudioLane::voice, 1.5)};
        f.audio.clips[0].loop = true;
        f.offLanes = std::vector{ostrel::TrackLane::video, ostrel::TrackLane::camera};
        f.scene = ostrel::SceneChoice{"loft", 0.8f, std::nullopt};
    });
    project.tapped = {Value{{"time", "soon"}, {"text", "Share"}, {"area", {0.12345, 0.5, 0.25, 0.25}}},
                      Value{{"time", 2.5}, {"area", {0.1, "x"}}}};
    project.music = Value{{"bpm", 120}, {"bars", {0.5, 2.5004}}, {"quiet", {{1.0, 2.0}}}, {"title", "dropped"}};
    const Value d = mcp::describeProject(project);

    EXPECT_EQ(d["projectPath"], "/projects/Demo.kestrune");
    EXPECT_EQ(d["aspect"], "appstore-886x1920");
    EXPECT_EQ(d["motion"], ostrel::motionPresets().front().name);
    EXPECT_EQ(d["background"], "auto");
    EXPECT_EQ(d["stage"], "walnut");
    EXPECT_EQ(d["scene"].dump(), R"({"brightness":0.8,"id":"loft","screen":"auto"})");
    EXPECT_FALSE(d.contains("pointer"));
    EXPECT_FALSE(d.contains("clips"));
    EXPECT_FALSE(d.contains("exit"));
    EXPECT_EQ(d["titles"][0]["layer"], "scene");
    EXPECT_EQ(d["titles"][0]["animation_in"], "popWords");
    EXPECT_EQ(d["titles"][0]["text"], "Ship it");
    EXPECT_EQ(d["titles"][0]["backing"], "pill");
    EXPECT_EQ(d["titles"][0]["end"].dump(), "1.75");
    EXPECT_EQ(d["titles"][1]["picture"], "Logo Mark.png");
    EXPECT_FALSE(d["titles"][1].contains("text") || d["titles"][1].contains("backing"));
    EXPECT_EQ(d["camera_moves"][0]["kind"], "zoomToArea");
    EXPECT_EQ(d["camera_moves"][0]["on"], "camera");
    EXPECT_EQ(d["camera_moves"][0]["area"].dump(), "[0.1,0.2,0.3,0.4]");
    EXPECT_EQ(d["camera_moves"][1]["on"], "device");
    EXPECT_FALSE(d["camera_moves"][1].contains("area"));
    EXPECT_EQ(d["audio"][0], (Value{{"lane", "music"}, {"file", "old.m4a"}, {"start", 0}}));
    EXPECT_EQ(d["audio"][1]["lane"], "voice");
    EXPECT_EQ(d["audio"][1]["file"], "Song.m4a");
    EXPECT_EQ(d["audio"][1]["loop"], true);
    EXPECT_EQ(d["rows_off"], (Value{"camera", "video"}));
    EXPECT_EQ(d["tapped"].dump(), R"([{"area":[0.123,0.5,0.25,0.25],"text":"Share","time":0},{"time":2.5}])");
    EXPECT_EQ(d["music"]["bars"].dump(), "[0.5,2.5]");
    EXPECT_EQ(d["music"]["quiet"].dump(), "[[1,2]]");
    EXPECT_FALSE(d["music"].contains("title"));
    EXPECT_TRUE(d["music"].contains("note"));
    EXPECT_EQ(d["captions"], (Value{{"on", false}, {"cues", 0}}));
}

TEST(DescribeProject, LengthCardsAndTaps) {
    auto project = opened([](ostrel::ProjectFile& f) {
        f.trimStart = 4, f.trimEnd = 3;  // out before in: the shortest video
        f.cards.intro = true;            // switched on, yet nothing to show
        for (int i = 0; i < 75; ++i) f.touches.tracks.push_back(tapAt(4 + 0.001f * i));
        f.touches.tracks.insert(f.touches.tracks.begin(), {tapAt(3.5f), tapAt(4.2f)});
        f.touches.pointer = ostrel::PointerPath{tapAt(4), 0.03f, 1.5f};
    });
    const Value d = mcp::describeProject(project);
    EXPECT_FALSE(d.contains("stage") || d.contains("scene") || d.contains("tapped") || d.contains("rows_off"));
    EXPECT_EQ(d["pointer"]["scale"], 1.5);
    EXPECT_EQ(d["video"]["length"].dump(), "0.1");
    EXPECT_EQ(d["video"]["intro_card"], true);
    EXPECT_EQ(d["video"]["total_with_cards"].dump(), "0.1");
    ASSERT_EQ(d["taps"].size(), 60u);
    EXPECT_EQ(d["taps"][0], 0);
    EXPECT_EQ(d["taps"][59].dump(), "0.059");
}

TEST(DescribeProject, ClipsOfTheCutAndTheirSpeeds) {
    auto project = opened([](ostrel::ProjectFile& f) {
        f.trimStart = 0, f.trimEnd = 5;
        ostrel::EditList edits;
        edits.segments = {ostrel::EditSegment::make(0, 2, 1.00005), ostrel::EditSegment::make(2, 4, 1.001),
                          ostrel::EditSegment::make(5, 5, 1, true, 1.5), ostrel::EditSegment::make(20, 30)};
        edits.exit = ostrel::TransitionKind::tumble;
        f.edits = edits;
        f.touches.tracks = {tapAt(3), tapAt(21)};  // recording times, shown where the cut plays them
    });
    const Value d = mcp::describeProject(project);
    ASSERT_EQ(d["clips"].size(), 3u);  // the last lies past the out point
    EXPECT_FALSE(d["clips"][0].contains("speed"));
    EXPECT_EQ(d["clips"][1]["speed"].dump(), "1.001");
    EXPECT_EQ(d["clips"][2]["freeze"].dump(), "1.5");
    EXPECT_EQ(d["exit"], "tumble");
    EXPECT_EQ(d["taps"].dump(), "[2.999]");
}

TEST(DescribeProject, DeviceKeysFollowTheDevice) {
    using ostrel::DeviceSize;
    struct Case {
        DeviceSize size;
        bool flat;
        bool lid, fold;
    } cases[] = {
        {DeviceSize::laptop, false, true, false}, {DeviceSize::laptop, true, false, false},
        {DeviceSize::duo, true, false, true},     {DeviceSize::proMax, false, false, false},
    };
    for (const auto& c : cases) {
        auto project = opened([&](ostrel::ProjectFile& f) {
            f.style.deviceSize = c.size, f.style.flat = c.flat, f.style.foldcast = ostrel::Foldcast::openPortrait;
            f.foldMarkers = std::vector{ostrel::DeviceFold::make(5, ostrel::Foldcast::tent),
                                        ostrel::DeviceFold::make(2, ostrel::Foldcast::book)};
        });
        const Value d = mcp::describeProject(project);
        const Value& device = d["device"];
        EXPECT_EQ(device["size"], ostrel::caseName(c.size));
        EXPECT_EQ(device.contains("lid_opens"), c.lid) << device;
        EXPECT_EQ(device.contains("foldcast"), c.fold) << device;
        EXPECT_EQ(d.contains("folds"), c.fold);
        if (!c.fold) continue;
        EXPECT_EQ(device["foldcast"], "open-portrait");
        EXPECT_EQ(device["duo_fold_deg"], 180);
        EXPECT_EQ(d["folds"][0]["ruvi"], "book");
        EXPECT_EQ(d["folds"][0]["time"], 1);
        EXPECT_EQ(d["folds"][1]["ruvi"], "tent");
    }
}

TEST(DescribeProject, ASwitchedOffCaptionTrackCountsItsCuesAndShowsNone) {
    auto project = opened([](ostrel::ProjectFile& f) {
        ostrel::CaptionTrack track;
        track.cues = {ostrel::CaptionCue::make(ostrel::Uuid::random(), 1, 3, "first"),
                      ostrel::CaptionCue::make(ostrel::Uuid::random(), 2, 4, "second")};
        f.captions = track;
    });
    EXPECT_EQ(mcp::describeProject(project)["captions"], (Value{{"on", true}, {"cues", 2}}));
    // Recording time 2.5: both cues, the later one wins.
    EXPECT_EQ(mcp::showing(project.file, 1.5)["caption"], "second");
    project.file.captions->enabled = false;
    EXPECT_EQ(mcp::describeProject(project)["captions"], (Value{{"on", false}, {"cues", 2}}));
    EXPECT_FALSE(mcp::showing(project.file, 1.5).contains("caption"));
}

TEST(DescribeProject, ShowingListsLiveTitlesOnScreen) {
    auto project = opened([](ostrel::ProjectFile& f) {
        ostrel::Title title;
        title.start = 1, title.duration = 2, title.text = "Hi";
        ostrel::Title picture = title;
        picture.image = "/p.png";
        f.titles = {title, picture};
    });
    EXPECT_EQ(mcp::showing(project.file, 0.5), Value::object());
    EXPECT_EQ(mcp::showing(project.file, 3), Value::object());
    const Value at = mcp::showing(project.file, 1);
    ASSERT_EQ(at["titles"].size(), 2u);
    EXPECT_EQ(at["titles"][1]["text"], "(picture)");
    project.file.offLanes = std::vector{ostrel::TrackLane::titles};
    EXPECT_EQ(mcp::showing(project.file, 1), Value::object());
}

TEST(DescribeProject, PartOfTheFinishedVideo) {
    const struct {
        double t;
        ostrel::CardTiming timing;
        const char* part;
    } cases[] = {
        {-1, {10, 0.4, 0}, "video"},  {-1, {10, 2, 0}, "intro card"}, {0, {10, 2, 0}, "video"},
        {9, {10, 0, 3}, "video"},     {20, {10, 0, 3}, "outro card"}, {20, {10, 0, 0}, "video"},
    };
    for (const auto& c : cases) EXPECT_EQ(mcp::part(c.t, c.timing), c.part) << c.t;
    EXPECT_EQ(mcp::part(ostrel::CardTiming(10, 0, 3).outroStart(), {10, 0, 3}), "outro card");
}

TEST(DescribeProject, CornersAreRoundedPairs) {
    EXPECT_EQ(mcp::corners({}), Value::array());
    EXPECT_EQ(mcp::corners({{0.12345, 1}, {std::nan(""), 0.5}}).dump(), "[[0.123,1],[0,0.5]]");
}

}  // namespace
