#include <gtest/gtest.h>

#include "ProjectSamples.h"
#include "TempFolder.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

ProjectFile withClips(std::vector<ClipRef> clips) {
    ProjectFile p;
    p.video = clips.empty() ? fs::path("/none.mov") : clips.front().path;
    if (!clips.empty()) p.clips = std::move(clips);
    return p;
}

std::string missingPath(const Result<Footage, ProjectError>& r) {
    EXPECT_FALSE(r.ok());
    if (r.ok()) return {};
    EXPECT_EQ(r.error().kind, ProjectError::Kind::missingVideo);
    return r.error().path;
}

}  // namespace

TEST(ProjectFootage, WithoutClipsTheRecordingIsOneClipOfItsRealLength) {
    TempFolder tmp;
    ProjectFile p;
    p.video = tmp.file("take.mov");
    auto plain = p.footage(std::nullopt);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->clips, (std::vector<FootageClip>{{p.video, 0, 0}}));

    fs::path probed;
    auto probe = [&](const fs::path& f) -> std::optional<double> {
        probed = f;
        return 7.5;
    };
    auto measured = p.footage(std::nullopt, {}, probe);
    ASSERT_TRUE(measured.ok());
    EXPECT_EQ(measured->clips, (std::vector<FootageClip>{{p.video, 7.5, 0}}));
    EXPECT_EQ(probed, p.video);
    // Stored clips keep their stored lengths.
    p.clips = std::vector<ClipRef>{};
    EXPECT_EQ(p.footage(std::nullopt, {}, probe)->duration(), 7.5);
    p.clips = {ClipRef{p.video, std::nullopt, 2, 0.5}};
    EXPECT_EQ(p.footage(std::nullopt, {}, probe)->clips, (std::vector<FootageClip>{{p.video, 2, 0.5}}));
}

TEST(ProjectFootage, ClipsAreFoundWhereTheyAreOrWhereTheyMovedTo) {
    TempFolder tmp;
    const fs::path here = tmp.file("rec/a.mov");
    const fs::path moved = tmp.file("moved/project/a.mov");
    const fs::path savedFile = tmp / "moved/project/Demo.json";
    const fs::path savedFolder = fs::path((tmp / "moved/project").string() + "/");

    // The absolute path wins over a relative one leading elsewhere.
    auto found = withClips({ClipRef{here, "elsewhere.mov", 1, std::nullopt}}).footage(savedFile);
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->first(), here);

    const ClipRef gone{"/gone/a.mov", "a.mov", 3, 1};
    // Moved with the project: found beside the project file or below the folder.
    for (const auto& savedIn : {savedFile, savedFolder}) {
        auto r = withClips({gone}).footage(savedIn);
        ASSERT_TRUE(r.ok()) << savedIn;
        EXPECT_EQ(r->clips, (std::vector<FootageClip>{{moved, 3, 1}}));
    }
    // A package folder counts as a folder even without a trailing slash.
    EXPECT_TRUE(withClips({gone}).footage(tmp / "moved/project").ok());

    // Without a saved-in location it goes to the fallback.
    std::vector<std::string> asked;
    auto fallback = [&](const ClipRef& c) -> std::optional<fs::path> {
        asked.push_back(c.path.string());
        return moved;
    };
    auto viaFallback = withClips({gone}).footage(std::nullopt, fallback);
    ASSERT_TRUE(viaFallback.ok());
    EXPECT_EQ(viaFallback->first(), moved);
    EXPECT_EQ(asked, std::vector<std::string>{"/gone/a.mov"});

    // A fallback answer that does not exist: missing, naming the stored path.
    auto nowhere = [](const ClipRef&) -> std::optional<fs::path> { return "/also/gone.mov"; };
    EXPECT_EQ(missingPath(withClips({gone}).footage(std::nullopt, nowhere)), "/gone/a.mov");
    EXPECT_EQ(missingPath(withClips({ClipRef{here, {}, 1, {}}, gone}).footage(tmp / "elsewhere/p.json")),
              "/gone/a.mov");
}

TEST(ProjectFootage, RelativePathsResolveLikeUrls) {
    struct Case {
        const char* relative;
        const char* savedIn;
        const char* expected;
    };
    const Case cases[] = {
        {"a.mov", "/p/Demo.json", "/p/a.mov"},
        {"a.mov", "/p/Demo.kestrune/", "/p/Demo.kestrune/a.mov"},
        {"../media/./a.mov", "/p/q/Demo.json", "/p/media/a.mov"},
        {"../../../a.mov", "/p/Demo.json", "/a.mov"},
        {"/abs/./a.mov", "/p/Demo.json", "/abs/a.mov"},
    };
    for (const auto& c : cases) EXPECT_EQ(resolvedRelative(c.relative, c.savedIn), fs::path(c.expected)) << c.relative;
}

TEST(ProjectFootage, ExtraDevicesFollowTheirRelativePaths) {
    TempFolder tmp;
    const fs::path present = tmp.file("b.mov");
    const fs::path moved = tmp.file("proj/c.mov");
    DeviceTrack a, b, c;
    a.url = "/gone/a.mov";
    b.url = present;
    c.url = "/gone/c.mov";
    ProjectFile p;
    p.extraTracks = {a, b, c};
    p.extraTrackRelatives = std::map<std::string, std::string>{{a.id.string(), "c.mov"}};

    // The first device has an entry, the second needs none, the third has none.
    auto r = p.findExtraTracks(tmp / "proj/p.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), ProjectError::missingVideo("/gone/c.mov"));
    EXPECT_EQ((*p.extraTracks)[0].url, moved);  // re-pointed before the stop
    EXPECT_EQ((*p.extraTracks)[1].url, present);

    (*p.extraTrackRelatives)[c.id.string()] = "c.mov";
    EXPECT_TRUE(p.findExtraTracks(tmp / "proj/p.json").ok());
    EXPECT_EQ((*p.extraTracks)[2].url, moved);

    ProjectFile q;
    q.extraTracks = {a};
    q.extraTrackRelatives = std::map<std::string, std::string>{{a.id.string(), "c.mov"}};
    EXPECT_EQ(q.findExtraTracks(std::nullopt).error(), ProjectError::missingVideo("/gone/a.mov"));
    (*q.extraTrackRelatives)[a.id.string()] = "nothing.mov";
    EXPECT_EQ(q.findExtraTracks(tmp / "proj/p.json").error(), ProjectError::missingVideo("/gone/a.mov"));
}

TEST(RenderView, SwitchedOffLanesTakeTheirItemsOut) {
    ProjectFile p = samples::project();
    CameraShot camera;
    camera.target = ShotTarget::camera;
    p.shots = {camera, samples::shot()};
    AudioClip voice = p.audio.clips[0], music = p.audio.clips[0];
    voice.lane = AudioLane::voice;
    music.lane = AudioLane::music;
    p.audio.clips = {voice, music, p.audio.clips[0]};
    p.audio.music = "/media/theme.m4a";

    p.offLanes = std::vector<TrackLane>{TrackLane::device};
    EXPECT_EQ(p.liveShots(), std::vector<CameraShot>{camera});
    p.offLanes = std::vector<TrackLane>{TrackLane::voice};
    EXPECT_EQ(p.liveAudio().clips, (std::vector<AudioClip>{music, p.audio.clips[2]}));
    EXPECT_EQ(p.liveAudio().music, p.audio.music);
    p.offLanes = std::vector<TrackLane>{TrackLane::music};
    EXPECT_EQ(p.liveAudio().clips, (std::vector<AudioClip>{voice, p.audio.clips[2]}));
    EXPECT_FALSE(p.liveAudio().music);
    p.offLanes = std::vector<TrackLane>{TrackLane::titles, TrackLane::rotation, TrackLane::cover};
    EXPECT_TRUE(p.liveTitles().empty());
    EXPECT_TRUE(p.liveCallouts().empty());
    EXPECT_TRUE(p.liveRotations().empty());
    EXPECT_TRUE(p.liveFolds().empty());
    EXPECT_FALSE(p.liveOuter());
    p.offLanes.reset();
    EXPECT_EQ(p.liveShots(), p.shots);
    EXPECT_EQ(p.liveAudio(), p.audio);
    EXPECT_EQ(p.liveOuter(), p.outerVideo);
    EXPECT_EQ(p.liveCallouts(), *p.callouts);

    // Lanes these queries never consult change nothing in a render.
    auto folder = [](const std::string& id) { return fs::path("/scenes") / id; };
    auto all = p.renderOptions(folder);
    p.offLanes = std::vector<TrackLane>{TrackLane::captions, TrackLane::taps, TrackLane::blur, TrackLane::video};
    EXPECT_EQ(p.renderOptions(folder), all);
}

TEST(RenderView, Background) {
    ProjectFile p;
    p.color1 = {1, 0, 0};
    p.color2 = {0, 0, 1};
    struct Case {
        BackgroundMode mode;
        bool files;
        BackgroundChoice expected;
    };
    const Case cases[] = {
        {BackgroundMode::auto_, true, BackgroundChoice::Auto{}},
        {BackgroundMode::gradient, true, BackgroundChoice::Gradient{{1, 0, 0}, {0, 0, 1}}},
        {BackgroundMode::solid, true, BackgroundChoice::Solid{{1, 0, 0}}},
        {BackgroundMode::image, true, BackgroundChoice::Image{"/b.png"}},
        {BackgroundMode::image, false, BackgroundChoice::Auto{}},
        {BackgroundMode::video, true, BackgroundChoice::Video{"/b.mov"}},
        {BackgroundMode::video, false, BackgroundChoice::Auto{}},
        {BackgroundMode::blur, true, BackgroundChoice::BlurredVideo{}},
        {BackgroundMode::blur, false, BackgroundChoice::BlurredVideo{}},
        {BackgroundMode::transparent, true, BackgroundChoice::Transparent{}},
    };
    for (const auto& c : cases) {
        p.backgroundMode = c.mode;
        p.backgroundImage = c.files ? std::optional<fs::path>("/b.png") : std::nullopt;
        p.backgroundVideo = c.files ? std::optional<fs::path>("/b.mov") : std::nullopt;
        EXPECT_EQ(p.background(), c.expected) << rawValue(c.mode) << c.files;
    }
}

TEST(RenderView, ContentIsNeverBelowATenth) {
    ProjectFile p;
    const std::tuple<double, double, double> cases[] = {{0, 5, 5}, {2, 2, 0.1}, {3, 1, 0.1}, {1, 1.05, 0.1}};
    for (auto [start, end, content] : cases) {
        p.trimStart = start, p.trimEnd = end;
        EXPECT_EQ(p.content(), content) << start << " " << end;
    }
}

TEST(RenderView, RenderOptionsOfAProject) {
    ProjectFile p = samples::project();
    p.offLanes.reset();
    auto o = p.renderOptions([](const std::string& id) { return fs::path("/scenes") / id; });
    ExportOptions d;
    EXPECT_EQ(o.preset, d.preset);
    EXPECT_EQ(o.codec, d.codec);
    EXPECT_EQ(o.fps, d.fps);
    EXPECT_EQ(o.aspect, p.aspect);
    EXPECT_EQ(o.touches, p.edits->remap(p.touches));
    EXPECT_EQ(o.edits, p.edits);
    EXPECT_EQ(o.censors, censorRegions(p.censors, p.edits));
    EXPECT_EQ(o.captions, *p.captions);
    EXPECT_EQ(o.background, BackgroundChoice(BackgroundChoice::Video{"/media/back loop.mp4"}));
    EXPECT_EQ(o.scene, (SceneOptions{"/scenes/loft/v_top_view", 0.8f, "left"}));
    EXPECT_EQ(o.primaryPlacement, *p.primaryPlacement);
    EXPECT_EQ(o.outerVideoOffset, 0.25);
    EXPECT_EQ(o.extraTracks, *p.extraTracks);
    EXPECT_EQ(o.start, 0.5);
    EXPECT_EQ(o.end, 6.25);
    EXPECT_EQ(o.stillDuration, 4);
    EXPECT_EQ(o.environment, p.environmentImage);
    EXPECT_EQ(o.style, p.style);

    // A project without the optional parts renders with their defaults.
    ProjectFile bare;
    bare.trimEnd = 3;
    auto b = bare.renderOptions({});
    EXPECT_EQ(b.primaryPlacement, PrimaryPlacement());
    EXPECT_EQ(b.outerVideoOffset, 0);
    EXPECT_TRUE(b.extraTracks.empty());
    EXPECT_EQ(b.captions, CaptionTrack());
    EXPECT_TRUE(b.captions.cues.empty());
    EXPECT_EQ(b.stillDuration, d.stillDuration);
    EXPECT_FALSE(b.scene);
    EXPECT_FALSE(b.edits);
    EXPECT_EQ(b.touches, bare.touches);
}
