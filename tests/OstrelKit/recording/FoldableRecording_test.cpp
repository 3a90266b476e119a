#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OstrelKit/recording/SimulatorRecording.h"
#include "support/EventPump.h"
#include "support/FakeToolPids.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// A display list of the foldable: cover 1 (small) and inner 2 (large).
nlohmann::json foldableDisplays(bool innerLit) {
    auto display = [](int id, int w, int h, bool lit) {
        return nlohmann::json{{"displayId", id},
                              {"type", {{"integrated", nlohmann::json::object()}}},
                              {"nativeSize", {w, h}},
                              {"backlightState", lit ? "on" : "off"}};
    };
    return {{"result", {{"displays", {display(1, 1080, 2092, !innerLit), display(2, 2076, 2152, innerLit)}}}}};
}

// The driver is the fake tools program; the pose tool is the fake pose tool,
// whose log shows each pose it was given.
class FoldableRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QCoreApplication>();
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        url = root / "Take.mov";
        setenv("KESTRUNE_XCRUN", KESTRUNE_FAKE_TOOLS, 1);
        setenv("KESTRUNE_FOLDCAST", FOLDCAST_FAKE, 1);
        setenv("KESTRUNE_FAKE_SCENARIO", (root / "scenario.json").c_str(), 1);
        setenv("KESTRUNE_FAKE_LOG", (root / "argv.log").c_str(), 1);
        setenv("FOLDCAST_FAKE_LOG", (root / "poses.log").c_str(), 1);
        setenv("KESTRUNE_FAKE_PIDS", (root / "pids").c_str(), 1);
        litInner(true);
    }
    void TearDown() override {
        // The recorders, display queries and the pose tool have all ended and were reaped.
        EXPECT_TRUE(fakes::livingFakeTools(root / "pids").empty());
        for (const char* name : {"KESTRUNE_XCRUN", "KESTRUNE_FOLDCAST", "KESTRUNE_FAKE_SCENARIO", "KESTRUNE_FAKE_LOG",
                                 "FOLDCAST_FAKE_LOG", "KESTRUNE_FAKE_PIDS"})
            unsetenv(name);
    }
    void litInner(bool inner) {
        std::ofstream(root / "scenario.json") << nlohmann::json{{"displays", foldableDisplays(inner)}}.dump();
    }
    std::vector<std::string> poses() {
        std::vector<std::string> out;
        std::ifstream in(root / "poses.log");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("pose ", 0) == 0) out.push_back(line);
        return out;
    }
    std::vector<nlohmann::json> recorders() {
        std::vector<nlohmann::json> out;
        std::ifstream in(root / "argv.log");
        for (std::string line; std::getline(in, line);) {
            auto call = nlohmann::json::parse(line);
            if (call.size() > 3 && call[3] == "recordVideo") out.push_back(call);
        }
        return out;
    }

    std::unique_ptr<SimulatorRecording> start(const std::string& name) {
        std::unique_ptr<SimulatorRecording> out;
        std::string error;
        bool done = false;
        auto run = [&]() -> Task<> {
            SimulatorDevice device{"UDID-9", name};
            try {
                out = co_await SimulatorRecording::start(clock, CancelToken{}, device, url);
            } catch (const SimulatorError& e) {
                error = e.what();
            }
            done = true;
        };
        auto t = run();
        EXPECT_TRUE(fakes::pumpUntil([&] { return done; })) << "start";
        EXPECT_TRUE(out) << error;
        return out;
    }
    // Runs follower passes until `done` holds.
    bool passUntil(const std::function<bool()>& done, int passes = 40) {
        for (int i = 0; i < passes && !done(); ++i) {
            clock.advance(SimulatorRecording::kPass);
            // Each pass may wait on a child (the display query, a recorder):
            // give it a moment of real time before the clock moves on.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
            fakes::pumpUntil([&] { return done() || std::chrono::steady_clock::now() > until; });
        }
        return done();
    }
    void cancelAndWait(SimulatorRecording& r) {
        r.cancel();
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    fs::path root;
    fs::path url;
    fakes::VirtualScheduler clock;
};

}  // namespace

TEST_F(FoldableRecordingTest, PoseOnAPlainSimulatorOnlyMarks) {
    auto r = start("iPhone 15");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->showsInner());
    clock.advance(2.5);
    r->triggerFoldcast(Foldcast::book);
    ASSERT_EQ(r->recordedFolds().size(), 1u);
    const DeviceFold fold = r->recordedFolds()[0];
    EXPECT_DOUBLE_EQ(fold.at, 2.5);
    EXPECT_EQ(fold.ruvi, Foldcast::book);
    EXPECT_FLOAT_EQ(fold.foldDeg, 132);
    EXPECT_DOUBLE_EQ(fold.duration, 0.75);
    EXPECT_FALSE(fold.turned);
    EXPECT_FALSE(r->isFolding());
    cancelAndWait(*r);
}

TEST_F(FoldableRecordingTest, ClosingSwitchesToTheCoverPieceThenMovesTheHinge) {
    auto r = start("Pixel Duo");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->pieces().size(), 1u);
    EXPECT_EQ(r->pieces()[0].url, root / "Take-piece1.mov");
    EXPECT_EQ(r->showsInner(), true);
    EXPECT_EQ(recorders().at(0), nlohmann::json({"simctl", "io", "UDID-9", "recordVideo", "--display=2",
                                                 "--codec=h264", "--force", (root / "Take-piece1.mov").string()}));

    r->triggerFoldcast(Foldcast::closed);
    EXPECT_TRUE(r->isFolding());
    ASSERT_TRUE(passUntil([&] { return r->pieces().size() == 2 && poses().size() >= 2; }));
    EXPECT_EQ(r->pieces()[1].url, root / "Take-piece2.mov");
    EXPECT_EQ(r->showsInner(), false);
    EXPECT_EQ(recorders().at(1)[4], "--display=1");
    // The inner piece was finished before the cover piece began.
    EXPECT_GT(fs::file_size(root / "Take-piece1.mov"), 0u);
    EXPECT_EQ(poses(), (std::vector<std::string>{"pose orientation-picker-control enum portrait",
                                                 "pose hinge-slider-control range 0"}));
    ASSERT_EQ(r->recordedFolds().size(), 1u);
    EXPECT_EQ(r->recordedFolds()[0].ruvi, Foldcast::closed);
    EXPECT_FLOAT_EQ(r->recordedFolds()[0].foldDeg, 0);

    // The cover lights: the fold took effect, and asking it again does nothing.
    litInner(false);
    ASSERT_TRUE(passUntil([&] { return !r->isFolding(); }));
    r->triggerFoldcast(Foldcast::closed);
    ASSERT_TRUE(passUntil([&] { return !r->isFolding(); }));
    passUntil([] { return false; }, 6);
    EXPECT_EQ(r->recordedFolds().size(), 1u);
    EXPECT_EQ(poses().size(), 2u);
    EXPECT_EQ(r->pieces().size(), 2u);

    cancelAndWait(*r);
    EXPECT_FALSE(fs::exists(root / "Take-piece1.mov"));
    EXPECT_FALSE(fs::exists(root / "Take-piece2.mov"));
    EXPECT_FALSE(fs::exists(url));
}

TEST_F(FoldableRecordingTest, TabletopTurnsAndTentSettlesByTime) {
    auto r = start("pixel duo");
    ASSERT_TRUE(r);
    r->triggerFoldcast(Foldcast::tabletop);
    ASSERT_TRUE(passUntil([&] { return poses().size() >= 2; }));
    EXPECT_EQ(poses(), (std::vector<std::string>{"pose orientation-picker-control enum landscape-left",
                                                 "pose hinge-slider-control range 108"}));
    ASSERT_EQ(r->recordedFolds().size(), 1u);
    EXPECT_EQ(r->recordedFolds()[0].turned, std::optional<bool>(true));
    // The inner screen is the only lit one: settled at the next display query.
    ASSERT_TRUE(passUntil([&] { return !r->isFolding(); }));
    EXPECT_EQ(r->pieces().size(), 1u);

    r->triggerFoldcast(Foldcast::tent);
    ASSERT_TRUE(passUntil([&] { return r->recordedFolds().size() == 2; }));
    const double begun = clock.now();
    ASSERT_TRUE(passUntil([&] { return !r->isFolding(); }));
    EXPECT_GE(clock.now() - begun, 1.5 - 1e-9);
    EXPECT_LT(clock.now() - begun, 1.5 + 0.6);
    // A tent never switches the recorded display.
    EXPECT_EQ(r->pieces().size(), 1u);
    cancelAndWait(*r);
}

TEST_F(FoldableRecordingTest, ClosedByHandStartsACoverPieceAndMarksIt) {
    auto r = start("Pixel Duo");
    ASSERT_TRUE(r);
    passUntil([] { return false; }, 10);
    litInner(false);
    double seen = 0;
    ASSERT_TRUE(passUntil([&] {
        if (r->pieces().size() < 2) seen = clock.now();
        return r->pieces().size() == 2;
    }));
    ASSERT_EQ(r->recordedFolds().size(), 1u);
    const DeviceFold fold = r->recordedFolds()[0];
    EXPECT_EQ(fold.ruvi, Foldcast::closed);
    EXPECT_FLOAT_EQ(fold.foldDeg, 0);
    EXPECT_NEAR(fold.at, seen - 0.35, 0.051);
    // Opened again by hand: an open marker follows.
    litInner(true);
    ASSERT_TRUE(passUntil([&] { return r->pieces().size() == 3; }));
    ASSERT_EQ(r->recordedFolds().size(), 2u);
    EXPECT_EQ(r->recordedFolds()[1].ruvi, Foldcast::open);
    cancelAndWait(*r);
}

TEST_F(FoldableRecordingTest, AScreenItCannotFollowIsToldAndTriedAgain) {
    auto r = start("Pixel Duo");
    ASSERT_TRUE(r);
    std::vector<std::string> told;
    r->onTrouble([&](const std::string& why) { told.push_back(why); });
    // Closed by hand, but the cover's recorder fails.
    std::ofstream(root / "scenario.json")
        << nlohmann::json{{"displays", foldableDisplays(false)}, {"failDisplays", {"1"}}, {"failText", "No display 1."}}
               .dump();
    ASSERT_TRUE(passUntil([&] { return !told.empty(); }));
    EXPECT_EQ(told[0], "No display 1.");
    EXPECT_EQ(r->followError(), "No display 1.");
    EXPECT_EQ(r->pieces().size(), 1u);
    EXPECT_FALSE(fs::exists(root / "Take-piece2.mov"));
    // A later pass tries the lit screen again, and it records once it can.
    const size_t tries = recorders().size();
    std::ofstream(root / "scenario.json") << nlohmann::json{{"displays", foldableDisplays(false)}}.dump();
    ASSERT_TRUE(passUntil([&] { return r->pieces().size() == 2; }));
    EXPECT_GT(recorders().size(), tries);
    EXPECT_EQ(r->showsInner(), false);
    EXPECT_EQ(r->followError(), "");
    cancelAndWait(*r);
}

TEST_F(FoldableRecordingTest, GesturesAreKeptForTheInnerScreenOnly) {
    auto r = start("Pixel Duo");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->recordedTouches());
    clock.advance(1.0);
    r->note({{0, 0.5, 0.5}}, false);
    EXPECT_FALSE(r->recordedTouches()) << "cover-screen gestures are not kept";
    r->note({{0, 0.2, 0.3}}, true);
    r->note({{-5, -0.5, 1.5}, {0.1, 0.5, 0.5}, {0.2, 0.6, 0.5}}, true);
    const auto touches = r->recordedTouches();
    ASSERT_TRUE(touches);
    ASSERT_EQ(touches->tracks.size(), 2u);
    EXPECT_EQ(touches->tracks[0].points, (std::vector<TouchPoint>{{1.0f, 0.2f, 0.3f}}));
    EXPECT_EQ(touches->tracks[1].points.front(), (TouchPoint{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(touches->tracks[1].points.size(), 3u);
    EXPECT_EQ(touches->source, TouchSource::imported);
    cancelAndWait(*r);
}

TEST(TouchSamples, TracksRunFromBeganToEnded) {
    const TouchSet set = touchesFromSamples({{0.0, 0.1f, 0.1f, "began"},
                                             {0.01, 0.2f, 0.2f, "moved"},
                                             {0.05, 0.3f, 0.3f, "moved"},
                                             {0.1, 0.4f, 0.4f, "ended"},
                                             {0.2, 0.5f, 0.5f, "began"},
                                             {0.3, 0.6f, 0.6f, "began"}});
    ASSERT_EQ(set.tracks.size(), 3u);
    // The move 0.01 s after the touch began is too close to keep.
    EXPECT_EQ(set.tracks[0].points.size(), 3u);
    EXPECT_EQ(set.tracks[1].points.size(), 1u);
    EXPECT_EQ(set.tracks[2].points.size(), 1u);
    EXPECT_EQ(set.indicatorRadius, 0);
    EXPECT_FALSE(set.pointer);
}
