#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "OstrelKit/preview/Preview.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

namespace {

class PreviewExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        services = std::make_shared<fakes::FakeServices>();
        preview = std::make_unique<PreviewController>(1280, 720, services);
        ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");  // 2 s
        ASSERT_EQ(fixtures::writePicture(folder / "tall.png", 64, 128, 3), "");
        ASSERT_EQ(fixtures::writePicture(folder / "wide.png", 96, 128, 4), "");
        fixtures::MovieSpec longer;
        longer.frames = 40;  // 4 s
        ASSERT_EQ(fixtures::writeMovie(folder / "extra.mov", longer), "");
    }
    void loadPaused() {
        preview->setReduceMotion(true);  // a load that does not play
        ASSERT_TRUE(fakes::finishedNow(preview->load(folder / "clip.mov")));
        primary = services->player;
        services->clock_.settle();
    }
    DeviceTrack track(double start, double duration, bool hidden = false, const std::string& file = "tall.png") {
        DeviceTrack t = DeviceTrack::make(Uuid::random(), std::nullopt, folder / file, duration, start);
        t.hidden = hidden;
        return t;
    }
    fakes::RecordingRenderer& renderer() { return *services->current; }

    fixtures::MediaFolder folder;
    std::shared_ptr<fakes::FakeServices> services;
    std::unique_ptr<PreviewController> preview;
    fakes::SteppedPlayer* primary = nullptr;
};

}  // namespace

TEST_F(PreviewExtrasTest, TracksSetTheSceneLengthAndMoveTheTrim) {
    struct Case {
        const char* name;
        double firstEnd;                     // end of the track set first (0: none)
        std::optional<double> trimStart, trimEnd;  // then the trim
        double secondEnd;                    // end of the track set then (0: none)
        bool secondHidden;
        double duration, start, end;         // expected
    };
    const std::vector<Case> cases = {
        {"longer track, trim ran to the end", 0, {}, {}, 4, false, 4, 0, 4},
        {"longer track, trim did not run to the end", 0, {}, 1.5, 4, false, 4, 0, 1.5},
        {"hidden track counts for nothing", 0, {}, {}, 5, true, 2, 0, 2},
        {"shorter than the recording", 0, {}, {}, 1, false, 2, 0, 2},
        {"tracks gone: back to the recording", 4, {}, {}, 0, false, 2, 0, 2},
        {"end beyond the new end is clamped", 4, {}, 3, 0, false, 2, 0, 2},
        {"start beyond the new end moves back", 4, 3.5, {}, 0, false, 2, 1.9, 2},
        {"a shorter track keeps a trim inside", 4, {}, 1.5, 3, false, 3, 0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        loadPaused();
        if (c.firstEnd > 0) preview->extras().setTracks({track(1, c.firstEnd - 1)});
        if (c.trimStart || c.trimEnd) preview->setTrim(c.trimStart, c.trimEnd);
        std::vector<DeviceTrack> second;
        if (c.secondEnd > 0) second.push_back(track(0.5, c.secondEnd - 0.5, c.secondHidden));
        preview->extras().setTracks(second);
        EXPECT_NEAR(preview->duration(), c.duration, 1e-9);
        EXPECT_NEAR(preview->trimStart(), c.start, 1e-9);
        EXPECT_NEAR(preview->trimEnd(), c.end, 1e-9);
    }
}

TEST_F(PreviewExtrasTest, HiddenTrackIsLeftOutAndLaterDevicesMoveUp) {
    loadPaused();
    DeviceTrack hidden = track(0, 2, true), shown = track(0, 2, false, "wide.png");
    preview->extras().setTracks({hidden, shown});
    EXPECT_EQ(renderer().extraDevices, 0u);  // nothing open yet
    services->clock_.settle();
    ASSERT_TRUE(preview->extras().hasState(hidden.id));
    ASSERT_TRUE(preview->extras().hasState(shown.id));
    EXPECT_EQ(renderer().extraDevices, 1u);
    EXPECT_NEAR(renderer().extraConfigs[0].screenAspect, 0.75f, 1e-4);
    EXPECT_EQ(renderer().lastExtras.size(), 1u);
    EXPECT_NE(renderer().lastExtras[0], 0u);
    EXPECT_EQ(preview->extras().deviceNames().at(hidden.id), "Phone");  // 1:2
    EXPECT_EQ(preview->extras().deviceNames().at(shown.id), "Tablet");  // 3:4
    EXPECT_EQ(preview->extras().filmstrips().at(shown.id).size(), 1u);

    ASSERT_TRUE(preview->probes().extraFramePoint(shown.id, 0.5f, 0.5f).has_value());
    EXPECT_EQ(renderer().extraAsks.back().first, 0u);
    EXPECT_FALSE(preview->probes().extraFramePoint(hidden.id, 0.5f, 0.5f).has_value());

    // Outside its span the track gets no picture.
    preview->playback().seek(1.99);
    shown.start = 0;
    shown.duration = 0.5;
    preview->extras().setTracks({hidden, shown});
    services->clock_.turn();
    EXPECT_EQ(renderer().lastExtras, std::vector<uint64_t>{0});

    preview->extras().setTracks({});
    EXPECT_FALSE(preview->extras().hasState(shown.id));
    EXPECT_TRUE(preview->extras().posters().empty());
    EXPECT_TRUE(preview->extras().mediaDurations().empty());
    EXPECT_EQ(renderer().extraDevices, 0u);
}

TEST_F(PreviewExtrasTest, ExtraPlayersFollowThePlayhead) {
    loadPaused();
    DeviceTrack moving = track(1, 3, false, "extra.mov");
    moving.sourceIn = 0.5;
    preview->extras().setTracks({moving});
    services->clock_.settle();
    ASSERT_EQ(services->players.size(), 2u);
    fakes::SteppedPlayer* extra = services->players.back();
    EXPECT_EQ(extra->volume, 0);
    EXPECT_NEAR(preview->duration(), 4, 1e-9);
    EXPECT_NEAR(preview->extras().mediaDurations().at(moving.id), 4, 0.01);

    // Paused: the exact frame at the track's own time, asked by a fetch.
    preview->playback().seek(2);
    EXPECT_NEAR(extra->seeks.back(), 1.5, 1e-9);
    services->clock_.settle();
    ASSERT_FALSE(extra->frameAsks.empty());
    EXPECT_NEAR(extra->frameAsks.back(), 1.5, 1e-9);
    // At the very end the fetch stays inside the media.
    moving.sourceIn = 3;
    preview->extras().setTracks({moving});  // same file and cut: the state stays
    EXPECT_EQ(services->players.size(), 2u);
    preview->playback().seek(3);
    services->clock_.settle();
    EXPECT_NEAR(extra->frameAsks.back(), extra->seeks.back() - 1.0 / 120, 0.02);

    // Playing from before the track: it starts at the track's start.
    moving.sourceIn = 0;
    preview->extras().setTracks({moving});
    preview->playback().seek(0);
    preview->playback().play();
    EXPECT_FALSE(extra->playing());
    for (int i = 0; i < 70; ++i) {
        services->clock_.advance(1.0 / 60);
        preview->playback().tick();
    }
    EXPECT_TRUE(extra->playing());
    EXPECT_GT(renderer().multiRenders, 0);
    preview->playback().pause();
    EXPECT_FALSE(extra->playing());

    // Hidden: paused by the sync and left out of the render.
    moving.hidden = true;
    preview->extras().setTracks({moving});
    preview->playback().play();
    EXPECT_FALSE(extra->playing());
    EXPECT_NEAR(preview->duration(), 2, 1e-9);
}

TEST_F(PreviewExtrasTest, AStaleLoadIsDroppedAndANewFileReplacesTheState) {
    loadPaused();
    DeviceTrack t = track(0, 1);
    preview->extras().setTracks({t});
    preview->extras().setTracks({});
    services->clock_.settle();
    EXPECT_FALSE(preview->extras().hasState(t.id));

    preview->extras().setTracks({t});
    services->clock_.settle();
    const auto poster = preview->extras().posters().at(t.id);
    t.url = folder / "wide.png";
    preview->extras().setTracks({t});
    EXPECT_EQ(preview->extras().posters().at(t.id), poster);  // the old state shows until the new one is open
    services->clock_.settle();
    EXPECT_NE(preview->extras().posters().at(t.id), poster);
    EXPECT_EQ(preview->extras().deviceNames().at(t.id), "Tablet");
}

TEST_F(PreviewExtrasTest, OuterScreenOpensRendersAndReportsAFileItCannotRead) {
    loadPaused();
    std::ofstream(folder / "broken.mov") << "not a movie";
    preview->extras().setOuterVideo(folder / "broken.mov", 0);
    services->clock_.settle();
    EXPECT_FALSE(preview->extras().hasOuterScreen());
    EXPECT_EQ(preview->error(), "Couldn't read outer screen broken.mov");

    preview->extras().setOuterVideo(folder / "wide.png", 0.5);
    services->clock_.settle();
    ASSERT_TRUE(preview->extras().hasOuterScreen());
    EXPECT_NE(std::find(services->log.begin(), services->log.end(), "setOuterScreenInfo"), services->log.end());
    EXPECT_NE(renderer().lastOuter, 0u);
    const int renders = renderer().multiRenders;
    preview->extras().setOuterVideo(folder / "wide.png", 1.5);  // only the offset moves
    EXPECT_EQ(preview->extras().outerVideoOffset(), 1.5);
    services->clock_.turn();  // drawn on the next turn, nothing opened again
    EXPECT_EQ(renderer().multiRenders, renders + 1);
    EXPECT_EQ(services->clock_.pending(), 0u);

    // A later call outdates an open still waiting.
    preview->extras().setOuterVideo(folder / "extra.mov", 0);
    preview->extras().setOuterVideo(std::nullopt, 0);
    services->clock_.settle();
    EXPECT_FALSE(preview->extras().hasOuterScreen());
}
