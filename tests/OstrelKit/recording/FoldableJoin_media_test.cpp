#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/recording/SimulatorRecording.h"
#include "support/EventPump.h"
#include "support/FakeToolPids.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

nlohmann::json joinDisplays(bool innerLit) {
    auto display = [](int id, int w, int h, bool lit) {
        return nlohmann::json{{"displayId", id},
                              {"type", {{"integrated", nlohmann::json::object()}}},
                              {"nativeSize", {w, h}},
                              {"active", lit}};
    };
    return {{"result", {{"displays", {display(1, 1080, 2092, !innerLit), display(2, 2076, 2152, innerLit)}}}}};
}

// The foldable folded by hand while recorded; its recorders leave real
// movies of 0.2 s, one per screen.
class FoldableJoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QCoreApplication>();
        url = folder / "Clip 1.mov";
        // Shorter than the stretches between folds, as an interrupted
        // recorder's piece is.
        fixtures::MovieSpec spec;
        spec.frames = 2;
        spec.bFrames = 0;
        ASSERT_EQ(fixtures::writeMovie(folder / "inner-source.mov", spec), "");
        spec.firstNumber = 100;
        spec.width = 64;
        spec.height = 64;
        ASSERT_EQ(fixtures::writeMovie(folder / "cover-source.mov", spec), "");
        setenv("KESTRUNE_XCRUN", KESTRUNE_FAKE_TOOLS, 1);
        setenv("KESTRUNE_FOLDCAST", FOLDCAST_FAKE, 1);
        setenv("KESTRUNE_FAKE_SCENARIO", (folder / "scenario.json").c_str(), 1);
        setenv("FOLDCAST_FAKE_LOG", (folder / "poses.log").c_str(), 1);
        setenv("KESTRUNE_FAKE_PIDS", (folder / "pids").c_str(), 1);
        lit(true);
    }
    void TearDown() override {
        EXPECT_TRUE(fakes::livingFakeTools(folder / "pids").empty());
        for (const char* name :
             {"KESTRUNE_XCRUN", "KESTRUNE_FOLDCAST", "KESTRUNE_FAKE_SCENARIO", "FOLDCAST_FAKE_LOG", "KESTRUNE_FAKE_PIDS"})
            unsetenv(name);
    }
    void lit(bool inner) {
        const nlohmann::json movies{{"2", (folder / "inner-source.mov").string()},
                                    {"1", (folder / "cover-source.mov").string()}};
        std::ofstream(folder / "scenario.json") << nlohmann::json{{"displays", joinDisplays(inner)}, {"movies", movies}}.dump();
    }
    // Starts the take, folds it by hand once per entry of `innerAfter`, and
    // stops it; the error text, empty when it stopped.
    std::string recordAndStop(std::unique_ptr<SimulatorRecording>& r, const std::vector<bool>& innerAfter,
                              const std::function<void()>& beforeStop = {}) {
        auto begin = [&]() -> Task<> {
            SimulatorDevice device{"UDID-5", "Pixel Duo"};
            r = co_await SimulatorRecording::start(clock, CancelToken{}, device, url);
        };
        auto started = begin();
        if (!fakes::pumpUntil([&] { return r != nullptr; })) return "no start";
        for (bool inner : innerAfter) {
            const size_t pieces = r->pieces().size();
            passUntil([] { return false; }, 5);
            lit(inner);
            if (!passUntil([&] { return r->pieces().size() == pieces + 1; })) return "no new piece";
        }
        if (beforeStop) beforeStop();
        std::optional<fs::path> stopped;
        std::string error;
        auto end = [&]() -> Task<> {
            try {
                stopped = co_await r->stop();
            } catch (const std::exception& e) {
                error = e.what();
            }
        };
        auto ending = end();
        if (!fakes::pumpUntil([&] { return stopped.has_value() || !error.empty(); })) return "no stop";
        return error;
    }
    bool passUntil(const std::function<bool()>& done, int passes = 40) {
        for (int i = 0; i < passes && !done(); ++i) {
            clock.advance(SimulatorRecording::kPass);
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
            fakes::pumpUntil([&] { return done() || std::chrono::steady_clock::now() > until; });
        }
        return done();
    }

    fixtures::MediaFolder folder;
    fs::path url;
    fakes::VirtualScheduler clock;
};

}  // namespace

TEST_F(FoldableJoinTest, InnerCoverInnerJoinIntoAMainAndACoverMovie) {
    std::unique_ptr<SimulatorRecording> r;
    auto begin = [&]() -> Task<> {
        SimulatorDevice device{"UDID-5", "Pixel Duo"};
        r = co_await SimulatorRecording::start(clock, CancelToken{}, device, url);
    };
    auto started = begin();
    ASSERT_TRUE(fakes::pumpUntil([&] { return r != nullptr; }));
    passUntil([] { return false; }, 5);
    lit(false);
    ASSERT_TRUE(passUntil([&] { return r->pieces().size() == 2; }));
    passUntil([] { return false; }, 5);
    lit(true);
    ASSERT_TRUE(passUntil([&] { return r->pieces().size() == 3; }));
    const double whole = r->pieces()[2].start + 0.2;

    std::optional<fs::path> stopped;
    std::string error;
    auto end = [&]() -> Task<> {
        try {
            stopped = co_await r->stop();
        } catch (const std::exception& e) {
            error = e.what();
        }
    };
    auto ending = end();
    ASSERT_TRUE(fakes::pumpUntil([&] { return stopped.has_value() || !error.empty(); })) << error;
    ASSERT_EQ(stopped, url) << error;
    ASSERT_EQ(r->outerURL(), folder / "Clip 1-outer.mov");
    for (const fs::path& movie : {url, folder / "Clip 1-outer.mov"}) {
        auto facts = MovieFacts::load(movie);
        ASSERT_TRUE(facts.ok()) << movie;
        EXPECT_NEAR(facts->duration, whole, 0.11) << movie;
        // The inner screen is turned a quarter clockwise; the cover screen stays.
        EXPECT_EQ(facts->info.quarterTurns, movie == url ? 1u : 0u) << movie;
    }
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(fs::exists(folder / ("Clip 1-piece" + std::to_string(i) + ".mov")));
    // Folded and opened by hand; the take began on the inner screen, so no
    // closed marker leads.
    ASSERT_EQ(r->recordedFolds().size(), 2u);
    EXPECT_EQ(r->recordedFolds()[0].ruvi, Foldcast::closed);
    EXPECT_EQ(r->recordedFolds()[1].ruvi, Foldcast::open);
}

TEST_F(FoldableJoinTest, ASingleInnerPieceIsMovedIntoPlaceTurnedUpright) {
    std::unique_ptr<SimulatorRecording> r;
    auto begin = [&]() -> Task<> {
        SimulatorDevice device{"UDID-5", "Pixel Duo"};
        r = co_await SimulatorRecording::start(clock, CancelToken{}, device, url);
    };
    auto started = begin();
    ASSERT_TRUE(fakes::pumpUntil([&] { return r != nullptr; }));
    ASSERT_EQ(r->pieces().size(), 1u);

    std::optional<fs::path> stopped;
    std::string error;
    auto end = [&]() -> Task<> {
        try {
            stopped = co_await r->stop();
        } catch (const std::exception& e) {
            error = e.what();
        }
    };
    auto ending = end();
    ASSERT_TRUE(fakes::pumpUntil([&] { return stopped.has_value() || !error.empty(); })) << error;
    ASSERT_EQ(stopped, url) << error;
    auto facts = MovieFacts::load(url);
    ASSERT_TRUE(facts.ok());
    EXPECT_EQ(facts->info.quarterTurns, 1u) << "the portrait inner screen is shown turned clockwise";
    EXPECT_FALSE(r->outerURL());
    EXPECT_FALSE(fs::exists(folder / "Clip 1-piece1.mov"));
}

TEST_F(FoldableJoinTest, ATakeBegunOnTheCoverOpensWithAClosedMarkerAtZero) {
    lit(false);
    std::unique_ptr<SimulatorRecording> r;
    ASSERT_EQ(recordAndStop(r, {true}), "");
    ASSERT_EQ(r->pieces().size(), 2u);
    EXPECT_FALSE(r->pieces()[0].inner);
    ASSERT_EQ(r->outerURL(), folder / "Clip 1-outer.mov");
    const std::vector<DeviceFold> folds = r->recordedFolds();
    ASSERT_EQ(folds.size(), 2u);
    EXPECT_EQ(folds[0].ruvi, Foldcast::closed);
    EXPECT_EQ(folds[0].at, 0);
    EXPECT_FLOAT_EQ(folds[0].foldDeg, 0);
    EXPECT_DOUBLE_EQ(folds[0].duration, 0.75);
    EXPECT_FALSE(folds[0].turned);
    EXPECT_EQ(folds[1].ruvi, Foldcast::open);
    EXPECT_GT(folds[1].at, 0);
}

TEST_F(FoldableJoinTest, AFailedJoinKeepsThePiecesAndNamesThem) {
    std::unique_ptr<SimulatorRecording> r;
    // Something that is no movie stands where the main movie goes.
    const std::string error = recordAndStop(r, {false, true}, [&] {
        fs::create_directories(url / "in the way");
    });
    EXPECT_EQ(error,
              "The recording couldn't be put together. Its pieces are kept: Clip 1-piece1.mov, Clip 1-piece2.mov, "
              "Clip 1-piece3.mov.");
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(fs::exists(folder / ("Clip 1-piece" + std::to_string(i) + ".mov"))) << i;
    EXPECT_FALSE(r->outerURL());
}
