// The simulator take run over the editor's own recorders and the fake
// driver: no booted simulator, a named one recorded, opened and deleted, and
// a take that never starts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunRig.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/recording/Recorders.h"
#include "support/EventPump.h"
#include "support/FakeSimulatorWorld.h"
#include "support/MediaFixtures.h"

namespace nimbalo::ShotScript {
namespace record_run_test {
namespace {

using nlohmann::json;

json bootedPhones(const std::vector<std::string>& names) {
    json devices = json::array();
    int n = 0;
    for (const auto& name : names)
        devices.push_back({{"state", "Booted"}, {"udid", "UDID-" + std::to_string(++n)}, {"name", name}});
    return {{"devices", {{"iOS-18", devices}}}};
}

class RecordRun : public fakes::FakeSimulatorWorld {
protected:
    void SetUp() override {
        FakeSimulatorWorld::SetUp();
        recorders = std::make_unique<SystemRecorders>(clock);
        run = std::make_unique<test::RunRig>();
        auto& ports = run->rig.f().recording.ports();
        ports.recorders = recorders.get();
        ports.moviesFolder = [this] { return folder("Movies"); };
        // Nothing open yet, as in a scripted run: the take's opening gives the preview its length.
        run->m().setFootage(std::nullopt);
        run->rig.preview->durationValue = 0;
    }
    void TearDown() override {
        run.reset();
        recorders.reset();
        fakes::pumpUntil([&] { return fakes::livingFakeTools(root / "pids").empty(); }, std::chrono::seconds(60),
                         [&] { clock.advance(0.05); });
        FakeSimulatorWorld::TearDown();
    }
    // Plays the run to its end, both clocks moving a hundredth of a second a turn.
    void play(std::map<std::string, std::string> vars) {
        vars.emplace("NIMBALO_SHOTS", (root / "shots").string());
        run->scope.keep(runIfRequested(run->rig.f(), ShotEnv{std::move(vars)}, run->ports()));
        EXPECT_TRUE(fakes::pumpUntil([&] { return run->quits > 0 || run->failed; }, std::chrono::seconds(120), [&] {
            clock.advance(0.01);
            run->rig.clock.advance(0.01);
        }));
    }
    std::unique_ptr<SystemRecorders> recorders;
    std::unique_ptr<test::RunRig> run;
};

TEST_F(RecordRun, NoBootedSimulatorEndsTheRun) {
    for (const auto& [booted, wanted] : {std::pair{std::vector<std::string>{}, std::string()},
                                         std::pair{std::vector<std::string>{"iPhone 15"}, std::string("Test Phone")}}) {
        scenario({{"booted", bootedPhones(booted)}});
        run = std::make_unique<test::RunRig>();
        run->rig.f().recording.ports().recorders = recorders.get();
        std::map<std::string, std::string> vars{{"NIMBALO_RECORD", "2"}};
        if (!wanted.empty()) vars.emplace("NIMBALO_RECORD_DEVICE", wanted);
        play(vars);
        const std::string listed = booted.empty() ? "simulators: []" : "simulators: [\"iPhone 15\"]";
        // A name asked for is the one said missing.
        const std::string missing =
            booted.empty() ? "record: no Simulator is running" : "record: no Simulator named 'Test Phone' is running";
        EXPECT_EQ(run->out, (std::vector<std::string>{listed, missing}));
        EXPECT_EQ(run->failed, ShotScript::ShotRun::kFailedStatus);
        ASSERT_FALSE(run->err.empty());
        EXPECT_EQ(run->err.back(), "1 check line failed: \"" + missing + "\"");
        EXPECT_EQ(run->quits, 0);
        EXPECT_TRUE(run->surface->appearances.empty());
    }
}

TEST_F(RecordRun, NamedSimulatorIsRecordedOpenedAndItsTakeDeleted) {
    const std::filesystem::path movie = folder("made") / "take.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 10, .frames = 10}), "");
    scenario({{"booted", bootedPhones({"iPhone 15", "Test Phone"})}, {"movies", {{"", movie.string()}}}});
    play({{"NIMBALO_RECORD", "2"}, {"NIMBALO_RECORD_DEVICE", "Test Phone"}});
    ASSERT_EQ(run->out.size(), 4u) << testing::PrintToString(run->out);
    EXPECT_EQ(run->out[0], "simulators: [\"Test Phone\", \"iPhone 15\"]");
    EXPECT_EQ(run->out[1], "record: started true, status ''");
    const auto input = run->m().input();
    ASSERT_TRUE(input);
    const std::string kb = std::to_string(std::filesystem::file_size(movie) / 1024);
    EXPECT_EQ(run->out[2], "record: stopped; file " + input->filename().string() + " (" + kb +
                               " KB); opened true at 1.0 s; status ''");
    EXPECT_EQ(input->filename().string().rfind("Test Phone", 0), 0u) << *input;
    EXPECT_EQ(run->out[3], "record: folds ");
    EXPECT_FALSE(std::filesystem::exists(*input));
    EXPECT_EQ(run->quits, 1);
}

TEST_F(RecordRun, ATakeThatNeverStartsStillEndsWithTheMarkersItHas) {
    scenario({{"booted", bootedPhones({"Test Phone"})}, {"record", "fail"}, {"failText", "no display"}});
    ostrel::DeviceFold book;
    book.at = 1.5;
    book.ruvi = ostrel::Foldcast::book;
    book.turned = true;
    ostrel::DeviceFold tent;
    tent.at = 3;
    tent.ruvi = ostrel::Foldcast::tent;
    run->m().setFoldMarkers({book, tent});
    play({{"NIMBALO_RECORD", "0.5"}});
    ASSERT_EQ(run->out.size(), 4u) << testing::PrintToString(run->out);
    EXPECT_EQ(run->out[1].rfind("record: started false, status '", 0), 0u) << run->out[1];
    EXPECT_NE(run->out[1], "record: started false, status ''");
    EXPECT_EQ(run->out[2].rfind("record: stopped; file none (0 KB); opened false at ", 0), 0u) << run->out[2];
    EXPECT_EQ(run->out[3], "record: folds 1.50:Book:turned, 3.00:Tent");
    // A take that never started is no take: the run fails, naming the line.
    EXPECT_EQ(run->failed, ShotScript::ShotRun::kFailedStatus);
    EXPECT_EQ(run->quits, 0);
    ASSERT_FALSE(run->err.empty());
    EXPECT_EQ(run->err.back(), "1 check line failed: \"" + run->out[1] + "\"");
}

}  // namespace
}  // namespace record_run_test
}  // namespace nimbalo::ShotScript
