#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "OstrelKit/recording/SimulatorRecording.h"
#include "support/EventPump.h"
#include "support/FakeToolPids.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// The driver is the fake tools program, answering from a scenario file.
class SimulatorRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QCoreApplication>();
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        setenv("KESTRUNE_XCRUN", KESTRUNE_FAKE_TOOLS, 1);
        setenv("KESTRUNE_FAKE_SCENARIO", (root / "scenario.json").c_str(), 1);
        setenv("KESTRUNE_FAKE_LOG", (root / "argv.log").c_str(), 1);
        setenv("KESTRUNE_FAKE_PIDS", (root / "pids").c_str(), 1);
    }
    void TearDown() override {
        // Every child the test started has ended and was reaped.
        EXPECT_TRUE(fakes::livingFakeTools(root / "pids").empty());
        for (const char* name : {"KESTRUNE_XCRUN", "KESTRUNE_FAKE_SCENARIO", "KESTRUNE_FAKE_LOG", "KESTRUNE_FAKE_PIDS"})
            unsetenv(name);
    }
    void scenario(const nlohmann::json& s) { std::ofstream(root / "scenario.json") << s.dump(); }
    std::vector<nlohmann::json> calls() {
        std::vector<nlohmann::json> out;
        std::ifstream in(root / "argv.log");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    struct Started {
        bool done = false;
        std::unique_ptr<SimulatorRecording> recording;
        std::string error;
        bool cancelled = false;
    };
    Task<> startInto(Started& out, CancelToken token, fs::path url) {
        try {
            // Named: this compiler mis-copies a braced temporary passed to a coroutine.
            SimulatorDevice device{"UDID-1", "iPhone 15"};
            out.recording = co_await SimulatorRecording::start(clock, token, device, url);
        } catch (const SimulatorError& e) {
            out.error = e.what();
        } catch (const Cancelled&) {
            out.cancelled = true;
        }
        out.done = true;
    }
    struct Stopped {
        bool done = false;
        std::string error;
        fs::path url;
    };
    Task<> stopInto(Stopped& out, SimulatorRecording& r) {
        try {
            out.url = co_await r.stop();
        } catch (const SimulatorError& e) {
            out.error = e.what();
        }
        out.done = true;
    }

    QTemporaryDir dir;
    fs::path root;
    fakes::VirtualScheduler clock;
};

}  // namespace

TEST(SimulatorRecordingNames, PiecesTakeOffOnlyTheLastExtension) {
    EXPECT_EQ(SimulatorRecording::piece("/m/My.Take.mov", 0), fs::path("/m/My.Take-piece1.mov"));
    EXPECT_EQ(SimulatorRecording::piece("/m/Take 1.mov", 1), fs::path("/m/Take 1-piece2.mov"));
}

TEST(SimulatorRecordingNames, BootedListIsFilteredAndInNameOrder) {
    const std::string listing = R"({"devices":{
        "runtime-b":[{"state":"Booted","udid":"B","name":"Zed"},{"state":"Shutdown","udid":"S","name":"Off"}],
        "runtime-a":[{"state":"booted","udid":"L","name":"Lower"},{"state":"Booted","udid":"A","name":"Apple"},
                     {"state":"Booted","udid":7,"name":"Bad id"}]}})";
    EXPECT_EQ(SimulatorRecording::bootedIn(listing),
              (std::vector<SimulatorDevice>{{"A", "Apple"}, {"B", "Zed"}}));
    EXPECT_TRUE(SimulatorRecording::bootedIn("[]").empty());
    EXPECT_TRUE(SimulatorRecording::bootedIn(R"({"devices":[]})").empty());
}

TEST_F(SimulatorRecordingTest, BootedAsksTheDriver) {
    scenario({{"booted", {{"devices", {{"r", {{{"state", "Booted"}, {"udid", "U"}, {"name", "iPad"}}}}}}}}});
    std::optional<std::vector<SimulatorDevice>> got;
    auto ask = [&]() -> Task<> { got = co_await SimulatorRecording::booted(clock, CancelToken{}); };
    auto t = ask();
    ASSERT_TRUE(fakes::pumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, (std::vector<SimulatorDevice>{{"U", "iPad"}}));
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], nlohmann::json({"simctl", "list", "devices", "booted", "-j"}));
}

TEST_F(SimulatorRecordingTest, RecordsAndStopsOnInterrupt) {
    // The start line counts inside a longer line.
    scenario({{"startText", "12:00 Recording started now\n"}});
    const fs::path url = root / "new" / "folder" / "Take.mov";
    Started s;
    auto t = startInto(s, CancelToken{}, url);
    ASSERT_TRUE(fakes::pumpUntil([&] { return s.done; }));
    ASSERT_TRUE(s.recording) << s.error;
    EXPECT_EQ(s.recording->deviceName(), "iPhone 15");
    EXPECT_FALSE(s.recording->isDuo());
    EXPECT_EQ(calls()[0], nlohmann::json({"simctl", "io", "UDID-1", "recordVideo", "--codec=h264", "--force",
                                          url.string()}));
    Stopped stopped;
    auto st = stopInto(stopped, *s.recording);
    ASSERT_TRUE(fakes::pumpUntil([&] { return stopped.done; }));
    EXPECT_EQ(stopped.error, "");
    EXPECT_EQ(stopped.url, url);
    EXPECT_EQ(s.recording->url(), url) << "the stop handed its path over and forgot it";
    EXPECT_GT(fs::file_size(url), 0u);
}

TEST_F(SimulatorRecordingTest, FailedStartsSayWhy) {
    struct Case {
        nlohmann::json scenario;
        std::string error;
    };
    const Case cases[] = {
        {{{"record", "fail"}, {"failText", "  boom\n"}}, "boom"},
        {{{"record", "silent"}}, "The Simulator couldn't be recorded."},
    };
    for (const Case& c : cases) {
        scenario(c.scenario);
        Started s;
        auto t = startInto(s, CancelToken{}, root / "Take.mov");
        ASSERT_TRUE(fakes::pumpUntil([&] { return s.done; }));
        EXPECT_EQ(s.error, c.error);
        EXPECT_FALSE(s.recording);
    }

    setenv("KESTRUNE_XCRUN", (root / "no-such-driver").c_str(), 1);
    Started missing;
    auto t = startInto(missing, CancelToken{}, root / "Take.mov");
    ASSERT_TRUE(missing.done);
    EXPECT_EQ(missing.error, "Recording a Simulator needs Xcode's command line tools.");
}

TEST_F(SimulatorRecordingTest, NoStartWithinTheLimitEndsTheRecorder) {
    scenario({{"record", "hang"}});
    Started s;
    auto t = startInto(s, CancelToken{}, root / "Take.mov");
    ASSERT_TRUE(fakes::pumpUntil([&] { return fs::exists(root / "argv.log"); }));
    clock.advance(SimulatorRecording::kStartLimit - 0.1);
    EXPECT_FALSE(s.done);
    clock.advance(0.2);
    ASSERT_TRUE(s.done);
    EXPECT_EQ(s.error, "The Simulator didn't start recording. Is it still open?");
    // The recorder was ended and reaped with the failed start.
    EXPECT_EQ(clock.pending(), 0u);
}

TEST_F(SimulatorRecordingTest, CancelledStartEndsTheRecorder) {
    scenario({{"record", "hang"}});
    Started s;
    CancelToken token;
    auto t = startInto(s, token, root / "Take.mov");
    ASSERT_TRUE(fakes::pumpUntil([&] { return fs::exists(root / "argv.log"); }));
    token.cancel();
    ASSERT_TRUE(s.done);
    EXPECT_TRUE(s.cancelled);
}

TEST_F(SimulatorRecordingTest, StopSaysWhenNothingWasRecorded) {
    scenario({{"record", "empty"}});
    Started s;
    auto t = startInto(s, CancelToken{}, root / "Take.mov");
    ASSERT_TRUE(fakes::pumpUntil([&] { return s.done; }));
    ASSERT_TRUE(s.recording);
    Stopped stopped;
    auto st = stopInto(stopped, *s.recording);
    ASSERT_TRUE(fakes::pumpUntil([&] { return stopped.done; }));
    EXPECT_EQ(stopped.error, "Nothing was recorded. Was the Simulator closed?");
}

TEST_F(SimulatorRecordingTest, RecorderDeafToInterruptIsEndedKeepingWhatItWrote) {
    scenario({{"record", "deaf"}});
    const fs::path url = root / "Take.mov";
    Started s;
    auto t = startInto(s, CancelToken{}, url);
    ASSERT_TRUE(fakes::pumpUntil([&] { return s.done; }));
    ASSERT_TRUE(s.recording);
    ASSERT_TRUE(fakes::pumpUntil([&] { return fs::exists(url) && fs::file_size(url) > 0; }));
    Stopped stopped;
    auto st = stopInto(stopped, *s.recording);
    fakes::pumpUntil([] { return false; }, std::chrono::seconds(0));
    EXPECT_FALSE(stopped.done);
    clock.advance(SimulatorRecording::kFinishLimit);
    ASSERT_TRUE(fakes::pumpUntil([&] { return stopped.done; }));
    EXPECT_EQ(stopped.error, "");
    EXPECT_EQ(stopped.url, url);
}

TEST_F(SimulatorRecordingTest, CancelLeavesNoFile) {
    const fs::path url = root / "Take.mov";
    Started s;
    auto t = startInto(s, CancelToken{}, url);
    ASSERT_TRUE(fakes::pumpUntil([&] { return s.done; }));
    ASSERT_TRUE(s.recording);
    std::ofstream(url) << "some";
    s.recording->cancel();
    EXPECT_FALSE(fs::exists(url));
}
