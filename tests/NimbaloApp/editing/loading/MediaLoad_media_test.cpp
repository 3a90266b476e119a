// Loading small movies made by the test into a window: the device fitted to
// the recording's size, the tap scan and the island search it starts, the
// reports of missing and damaged files, and loads that overlap or outlive
// their window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "LoadFakes.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "support/MediaFixtures.h"

namespace nimbalo {
namespace {

using test::LoadRig;

const char* const kUnreadable =
    "It isn't a video or picture Trevanta can read, or the file is damaged. Try a MOV or MP4 screen recording, or a "
    "PNG, JPEG or HEIC screenshot.";

// One movie per size, kept in the test cache folder when there is one:
// frames this big take a while to encode, and each test runs on its own.
const std::filesystem::path& movie(int width, int height) {
    static fixtures::MediaFolder scratch;
    static std::map<std::pair<int, int>, std::filesystem::path> made;
    auto& path = made[{width, height}];
    if (!path.empty()) return path;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::filesystem::path folder =
        cache && *cache ? std::filesystem::path(cache) / "nimbalo-model-clips" : scratch.path();
    std::filesystem::create_directories(folder);
    const std::string name = std::to_string(width) + "x" + std::to_string(height) + ".mov";
    path = folder / name;
    if (std::filesystem::exists(path)) return path;
    fixtures::MovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.frames = 4;
    spec.keyInterval = 4;
    spec.bFrames = 0;
    // Written aside and renamed, so a test running beside this one never
    // reads half a movie.
    const auto part = folder / (name + "." + std::to_string(::getpid()) + ".part.mov");
    EXPECT_EQ(fixtures::writeMovie(part, spec), "");
    std::filesystem::rename(part, path);
    return path;
}

TEST(MediaLoad, APhoneRecordingGetsAPhoneAndItsIslandIsLookedFor) {
    LoadRig rig;
    auto& m = rig.m();
    const auto& file = movie(1179, 2556);
    // Pictures as wide as the island the finder reports for them.
    rig.preview->frames = [](const std::vector<double>& times) {
        std::vector<ostrel::PreviewPicture> out;
        for (size_t i = 0; i < times.size(); ++i) out.push_back(ostrel::VideoFrame::make(int(10 + i), 20));
        return out;
    };
    rig.islands.byWidth = {{10, {120, 36, 11}}, {12, {126, 37, 12}}};
    rig.loading().loadMedia(file);
    rig.finish();

    ASSERT_TRUE(m.footage());
    EXPECT_EQ(m.footage()->first(), file);
    EXPECT_NEAR(m.sourceDuration(), 0.4, 1e-6);
    EXPECT_EQ(m.style().deviceSize, ostrel::DeviceSizes::matching(1179, 2556));
    EXPECT_NE(m.style().deviceSize, ostrel::DeviceSize::laptop);
    EXPECT_FALSE(m.style().screenOnly);
    // The island: three pictures asked at 10, 50 and 90 % of the length, the
    // middle of the two found by width.
    ASSERT_EQ(rig.preview->framesAsked.size(), 3u);
    EXPECT_NEAR(rig.preview->framesAsked[1], 0.2, 1e-6);
    EXPECT_EQ(rig.islands.asked, 3);
    EXPECT_EQ(m.style().islandWidth, 126.f);
    EXPECT_EQ(m.style().islandHeight, 37.f);
    EXPECT_EQ(m.style().islandY, 12.f);
    // A movie is scanned for taps, on the loaded footage.
    ASSERT_EQ(rig.taps.runs.size(), 1u);
    EXPECT_EQ(rig.taps.runs[0].footage.first(), file);
    EXPECT_TRUE(rig.f().scans.isCurrentTapScan(rig.taps.runs[0].scan));
    EXPECT_TRUE(rig.f().scans.detectingTaps());
    EXPECT_EQ(rig.document.loaded, 1);
    EXPECT_EQ(rig.appWide->recentFiles(), std::vector<std::filesystem::path>{file});
    EXPECT_TRUE(rig.prompter.alerts.empty());
}

TEST(MediaLoad, AComputerRecordingGetsALaptop) {
    struct Case {
        int width;
        int height;
        bool window;  // recorded from a window
        bool screenOnly;
    };
    // A whole display shows the laptop; a window, or a size no display has,
    // shows the screen alone.
    const std::vector<Case> cases = {
        {2880, 1800, true, true},
        {2880, 1800, false, false},
        {1000, 600, false, true},
    };
    for (const auto& c : cases) {
        LoadRig rig;
        auto& m = rig.m();
        const auto& file = movie(c.width, c.height);
        if (c.window) AppModel::recordedWindows().insert(file);
        rig.loading().loadMedia(file);
        rig.finish();
        EXPECT_EQ(m.style().deviceSize, ostrel::DeviceSize::laptop) << c.width;
        EXPECT_EQ(m.style().screenOnly, c.screenOnly) << c.width << " " << c.window;
        // Not phone-shaped: no pictures are read and the island is none.
        EXPECT_TRUE(rig.preview->framesAsked.empty());
        EXPECT_EQ(m.style().islandWidth, 0.f);
        AppModel::recordedWindows().erase(file);
    }
}

TEST(MediaLoad, ADamagedFileIsReportedWithTheReason) {
    LoadRig rig;
    auto& m = rig.m();
    fixtures::MediaFolder folder;
    const auto broken = folder / "Broken Take.mov";
    {
        std::ofstream out(broken, std::ios::binary);
        out << "not a movie at all, just some bytes";
    }
    rig.loading().loadMedia(broken);
    rig.finish();
    ASSERT_EQ(rig.prompter.alerts.size(), 1u);
    EXPECT_EQ(rig.prompter.alerts[0].message, "Couldn't open \u201CBroken Take.mov\u201D");
    EXPECT_EQ(rig.prompter.alerts[0].informative, kUnreadable);
    EXPECT_FALSE(m.footage());
    EXPECT_EQ(rig.document.failed, 1);
    EXPECT_EQ(rig.document.loaded, 0);
    EXPECT_TRUE(rig.taps.runs.empty());
}

TEST(MediaLoad, TheLaterOfTwoOverlappingLoadsWinsWhicheverFinishesFirst) {
    const auto& phone = movie(118, 256);  // small, but phone-shaped
    const auto& laptop = movie(288, 180);  // small, but a computer screen's shape
    for (bool laterFirst : {true, false}) {
        LoadRig rig;
        auto& m = rig.m();
        rig.preview->holdLoads = true;
        rig.loading().loadMedia(phone);
        rig.clock.turn();
        rig.loading().loadMedia(laptop);
        rig.clock.turn();
        ASSERT_EQ(rig.preview->heldLoads(), 2u);
        if (laterFirst) {
            rig.preview->finishLoad(1);
            rig.preview->finishLoad(0);
        } else {
            rig.preview->finishLoad(0);
            rig.preview->finishLoad(0);
        }
        rig.finish();
        ASSERT_TRUE(m.footage());
        EXPECT_EQ(m.footage()->first(), laptop) << laterFirst;
        EXPECT_EQ(m.style().deviceSize, ostrel::DeviceSize::laptop) << laterFirst;
        EXPECT_EQ(rig.document.loaded, 1) << laterFirst;
        EXPECT_EQ(rig.taps.runs.size(), 1u);
        EXPECT_TRUE(rig.prompter.alerts.empty());
    }
}

TEST(MediaLoad, ALoadFinishingAfterTearDownChangesNothing) {
    LoadRig rig;
    auto& m = rig.m();
    rig.preview->holdLoads = true;
    rig.loading().loadMedia(movie(118, 256));
    rig.clock.turn();
    const ostrel::Style before = m.style();
    const auto footage = m.footage();
    m.tearDown();
    rig.preview->log.clear();
    rig.preview->finishLoad(0);
    rig.finish();
    EXPECT_EQ(m.style(), before);
    EXPECT_EQ(m.footage(), footage);
    EXPECT_EQ(rig.document.loaded, 0);
    EXPECT_TRUE(rig.taps.runs.empty());
    EXPECT_TRUE(rig.preview->log.empty());  // no playback, no pushes
}

TEST(ProjectLoad, TheLaterOfTwoProjectLoadsWins) {
    const auto& phone = movie(118, 256);  // small, but phone-shaped
    const auto& laptop = movie(288, 180);  // small, but a computer screen's shape
    for (bool laterFirst : {true, false}) {
        LoadRig rig;
        auto& m = rig.m();
        rig.preview->holdLoads = true;
        ostrel::ProjectFile a;
        a.motion = ostrel::MotionPreset::orbitLow;
        ostrel::ProjectFile b;
        b.motion = ostrel::MotionPreset::tiltSlide;
        b.titles.resize(1);
        rig.loading().loadProject(a, ostrel::Footage::single(phone, 0), std::filesystem::path("/p/A.kestrune"), false, false);
        rig.clock.turn();
        rig.loading().loadProject(b, ostrel::Footage::single(laptop, 0), std::filesystem::path("/p/B.kestrune"), false, false);
        rig.clock.turn();
        ASSERT_EQ(rig.preview->heldLoads(), 2u);
        rig.preview->finishLoad(laterFirst ? 1 : 0);
        rig.preview->finishLoad(0);
        rig.finish();
        EXPECT_EQ(m.footage()->first(), laptop) << laterFirst;
        EXPECT_EQ(m.motion(), ostrel::MotionPreset::tiltSlide) << laterFirst;
        EXPECT_EQ(m.titles().size(), 1u);
        EXPECT_EQ(m.projectURL(), std::filesystem::path("/p/B.kestrune"));
        EXPECT_FALSE(m.loadingProject());
        EXPECT_EQ(rig.document.loaded, 1);
        // The clip's length was read from its file before the preview loaded.
        EXPECT_NEAR(m.footage()->clips[0].duration, 0.4, 1e-6);
    }
}

// A screenshot project, reopened, takes a recording after it just as the
// screenshot loaded by itself does: the still's length stays its hold.
TEST(ProjectLoad, AReopenedScreenshotProjectGrowsLikeTheLoadedScreenshot) {
    fixtures::MediaFolder folder;
    const auto shot = folder.path() / "Shot.png";
    ASSERT_EQ(fixtures::writePicture(shot, 64, 128, 1), "");
    using Pieces = std::vector<std::pair<double, double>>;
    auto addRecording = [](LoadRig& rig) {
        rig.f().recording.ports().clipReader =
            [](const std::filesystem::path&) -> ostrel::Result<ostrel::ClipCheck::Info, ostrel::ClipCheck::InfoError> {
            return ostrel::ClipCheck::Info{4, 0.5f, 0, "phone, portrait", false};
        };
        rig.f().clips.addClips({"/clips/b.mov"});
        rig.finish();
        Pieces out;
        for (const auto& s : rig.m().workingEdits().segments) out.push_back({s.sourceStart, s.sourceEnd});
        return out;
    };

    LoadRig fresh;
    fresh.loading().loadMedia(shot);
    fresh.finish();
    ASSERT_TRUE(fresh.preview->isStill());
    const auto saved = fresh.loading().projectFile(folder.path());
    ASSERT_TRUE(saved);
    const Pieces grown = addRecording(fresh);
    EXPECT_EQ(grown, (Pieces{{0, 6}, {6, 10}}));

    LoadRig reopened;
    auto footage = saved->footage(folder.path());
    ASSERT_TRUE(footage.ok());
    reopened.loading().loadProject(*saved, *footage, folder.path() / "Shot.kestrune", false, false);
    reopened.finish();
    ASSERT_TRUE(reopened.m().footage());
    EXPECT_EQ(reopened.m().sourceDuration(), 6);
    EXPECT_EQ(addRecording(reopened), grown);
    EXPECT_EQ(reopened.m().footage()->clips, fresh.m().footage()->clips);
}

}  // namespace
}  // namespace nimbalo
