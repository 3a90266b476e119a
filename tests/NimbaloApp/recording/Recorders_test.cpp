#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/recording/Recorders.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {

namespace fs = std::filesystem;

namespace recorders_test {
template <class T>
ostrel::Task<> noteAnswer(ostrel::Task<T> task, std::optional<T>* out) {
    out->emplace(co_await std::move(task));
}
}  // namespace recorders_test

namespace {

using recorders_test::noteAnswer;

// A cabled device whose output starts at once and writes a movie when stopped.
struct InstantCapture final : ostrel::CaptureSession {
    void askAccess(bool, std::function<void(bool)> answer) override { answer(true); }
    bool hasDevice(const std::string&) const override { return true; }
    Configured configure(const std::string&) override { return Configured::ok; }
    void startRunning() override {}
    void stopRunning() override {}
    void startRecording(const fs::path& url, Events e) override {
        file = url;
        events = std::move(e);
        std::ofstream(url) << "";
        recording = true;
        events.started();
    }
    bool isRecording() const override { return recording; }
    void stopRecording() override {
        if (!recording) return;
        recording = false;
        std::ofstream(file) << "a movie";
        events.finished({});
    }
    fs::path file;
    Events events;
    bool recording = false;
};

using StartedTake = ostrel::Result<std::shared_ptr<ScreenRecording>, std::string>;

class RecordersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QCoreApplication>();
        // No driver here: the simulators' tools are missing.
        setenv("KESTRUNE_XCRUN", (folder / "no-xcrun").c_str(), 1);
    }
    void TearDown() override { unsetenv("KESTRUNE_XCRUN"); }
    std::optional<StartedTake> start(const RecorderFactory& factory, const fs::path& file) {
        std::optional<StartedTake> out;
        tasks.keep(noteAnswer(factory(file, tasks.token()), &out));
        fakes::pumpUntil([&] { return out.has_value(); });
        return out;
    }

    fixtures::MediaFolder folder;
    fakes::VirtualScheduler clock;
    SystemRecorders recorders{clock, [] { return std::make_unique<InstantCapture>(); }};
    // The test's own tasks, awaiting the recorders'.
    ostrel::TaskScope tasks;
    RecordersTest() {
        // A display nobody answers: no window can be listed or recorded.
        recorders.windowPorts = [] { return ostrel::MacWindowPorts::x11(":59999"); };
    }
};

}  // namespace

TEST_F(RecordersTest, ListsNothingAndFailsToStartWithoutTheTools) {
    std::optional<std::vector<SimulatorDevice>> booted;
    tasks.keep(noteAnswer(recorders.bootedSimulators(tasks.token()), &booted));
    ASSERT_TRUE(fakes::pumpUntil([&] { return booted.has_value(); }));
    EXPECT_TRUE(booted->empty());
    EXPECT_TRUE(recorders.connectedDevices().empty());
    EXPECT_FALSE(recorders.windowsAllowed());
    std::optional<std::vector<MacWindow>> windows;
    tasks.keep(noteAnswer(recorders.windows(tasks.token()), &windows));
    EXPECT_EQ(windows, std::vector<MacWindow>{});
    const auto window = start(recorders.window({7, "Mail", "Inbox"}), folder / "Mail.mov");
    ASSERT_TRUE(window.has_value());
    ASSERT_FALSE(window->ok());
    EXPECT_NE(window->error().find("isn't allowed to record the screen"), std::string::npos) << window->error();

    const auto sim = start(recorders.simulator({"UDID-1", "iPhone 16"}), folder / "Sim.mov");
    ASSERT_TRUE(sim.has_value());
    ASSERT_FALSE(sim->ok());
    EXPECT_EQ(sim->error(), "Recording a Simulator needs Xcode's command line tools.");
    EXPECT_FALSE(fs::exists(folder / "Sim.mov"));

    SystemRecorders platform(clock);
    const auto cabled = start(platform.device({"D1", "Ann's iPad"}), folder / "Pad.mov");
    ASSERT_TRUE(cabled.has_value());
    ASSERT_FALSE(cabled->ok());
    EXPECT_EQ(cabled->error(), "Ann's iPad isn't connected any more.");
}

TEST_F(RecordersTest, ACabledTakeIsHeldUntilStoppedOrDropped) {
    const auto started = start(recorders.device({"D1", "Ann's iPad"}), folder / "Take.mov");
    ASSERT_TRUE(started.has_value() && started->ok()) << (started && !started->ok() ? started->error() : "");
    std::shared_ptr<ScreenRecording> take = **started;
    EXPECT_EQ(take->deviceName(), "Ann's iPad");

    std::optional<ScreenRecording::Stopped> stopped;
    tasks.keep(noteAnswer(take->stop(tasks.token()), &stopped));
    take.reset();  // the stop holds the take until the movie is finished
    ASSERT_TRUE(fakes::pumpUntil([&] { return stopped.has_value(); }));
    ASSERT_TRUE(stopped->ok()) << stopped->error();
    EXPECT_EQ(**stopped, folder / "Take.mov");
    EXPECT_TRUE(fs::exists(folder / "Take.mov"));

    // A take nobody stops is cancelled when let go: its file goes.
    auto dropped = start(recorders.device({"D1", "Ann's iPad"}), folder / "Dropped.mov");
    ASSERT_TRUE(dropped.has_value() && dropped->ok());
    ASSERT_TRUE(fs::exists(folder / "Dropped.mov"));
    dropped.reset();
    EXPECT_FALSE(fs::exists(folder / "Dropped.mov"));
}

}  // namespace nimbalo
