#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "OstrelKit/recording/IPhoneRecording.h"
#include "OstrelKit/recording/SimulatorDevice.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// A capture session whose output begins and ends when the test says so.
struct FakeCaptureSession final : CaptureSession {
    struct Shared {
        bool camera = true;
        bool present = true;
        Configured configured = Configured::ok;
        bool running = false;
        bool recording = false;
        fs::path url;
        Events events;
        std::vector<std::string> calls;
        // What the output writes when it is told to stop.
        std::string writesOnStop = "a movie";
    };
    explicit FakeCaptureSession(std::shared_ptr<Shared> s) : s(std::move(s)) {}
    void askAccess(bool video, std::function<void(bool)> answer) override { answer(video ? s->camera : false); }
    bool hasDevice(const std::string&) const override { return s->present; }
    Configured configure(const std::string&) override { return s->configured; }
    void startRunning() override { s->running = true; }
    void stopRunning() override { s->running = false; }
    void startRecording(const fs::path& url, Events events) override {
        s->recording = true;
        s->url = url;
        s->events = std::move(events);
        std::ofstream(url) << "";
    }
    bool isRecording() const override { return s->recording; }
    void stopRecording() override {
        s->calls.push_back("stopRecording");
        if (!s->recording) return;
        s->recording = false;
        std::ofstream(s->url) << s->writesOnStop;
        s->events.finished({});
    }
    std::shared_ptr<Shared> s;
};

class IPhoneRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QCoreApplication>();
        ASSERT_TRUE(dir.isValid());
        url = fs::path(dir.path().toStdString()) / "takes" / "Take.mov";
    }
    struct Started {
        bool done = false;
        std::unique_ptr<IPhoneRecording> recording;
        std::string error;
    };
    Task<> startInto(Started& out, IPhoneDevice device) {
        try {
            auto session = std::make_unique<FakeCaptureSession>(shared);
            out.recording = co_await IPhoneRecording::start(clock, CancelToken{}, std::move(session), device, url);
        } catch (const SimulatorError& e) {
            out.error = e.what();
        }
        out.done = true;
    }
    struct Stopped {
        bool done = false;
        std::string error;
        fs::path url;
    };
    Task<> stopInto(Stopped& out, IPhoneRecording& r) {
        try {
            out.url = co_await r.stop();
        } catch (const SimulatorError& e) {
            out.error = e.what();
        }
        out.done = true;
    }

    QTemporaryDir dir;
    fs::path url;
    fakes::VirtualScheduler clock;
    std::shared_ptr<FakeCaptureSession::Shared> shared = std::make_shared<FakeCaptureSession::Shared>();
    IPhoneDevice pad{"D1", "IPAD mini"};
    IPhoneDevice phone{"D2", "Pad"};
};

}  // namespace

TEST(IPhoneDevices, KindAndOrderAndNoneConnectedHere) {
    EXPECT_EQ((IPhoneDevice{"1", "IPAD mini"}).kind(), "iPad");
    EXPECT_EQ((IPhoneDevice{"2", "Pad"}).kind(), "iPhone");
    const std::vector<IPhoneDevice> listed{{"a", "iPad Air"}, {"b", "Zed iPhone"}, {"c", "Same"}, {"d", "Same"}};
    EXPECT_EQ(IPhoneRecorder::sortedByName(listed),
              (std::vector<IPhoneDevice>{{"c", "Same"}, {"d", "Same"}, {"b", "Zed iPhone"}, {"a", "iPad Air"}}));
    IPhoneRecorder::allowScreenCaptureDevices();
    EXPECT_TRUE(IPhoneRecorder::connected().empty());
}

TEST_F(IPhoneRecordingTest, FailedStartsSayWhyAndTouchNothing) {
    struct Case {
        const char* what;
        std::function<void(FakeCaptureSession::Shared&)> set;
        IPhoneDevice device;
        std::string error;
    };
    const std::vector<Case> cases{
        {"camera refused", [](auto& s) { s.camera = false; }, {"D1", "IPAD mini"},
         "Trevanta isn't allowed to record iPad screens. Allow it under Camera in System Settings › Privacy & "
         "Security."},
        {"camera refused", [](auto& s) { s.camera = false; }, {"D2", "Pad"},
         "Trevanta isn't allowed to record iPhone screens. Allow it under Camera in System Settings › Privacy & "
         "Security."},
        {"unplugged", [](auto& s) { s.present = false; }, {"D2", "Pad"}, "Pad isn't connected any more."},
        {"locked", [](auto& s) { s.configured = CaptureSession::Configured::noInput; }, {"D2", "Pad"},
         "Pad couldn't be recorded. Unlock it and tap Trust if it asks, then try again."},
        {"busy", [](auto& s) { s.configured = CaptureSession::Configured::busy; }, {"D2", "Pad"},
         "Pad is being recorded by another app. Close it there (QuickTime Player, say) and try again."},
    };
    for (const Case& c : cases) {
        shared = std::make_shared<FakeCaptureSession::Shared>();
        c.set(*shared);
        Started s;
        auto t = startInto(s, c.device);
        ASSERT_TRUE(s.done) << c.what;
        EXPECT_EQ(s.error, c.error) << c.what;
        EXPECT_FALSE(s.recording);
        EXPECT_FALSE(shared->recording);
        // Refusals before the configuration touch no folder and no file.
        const bool configured = shared->configured != CaptureSession::Configured::ok;
        EXPECT_EQ(fs::exists(url.parent_path()), configured) << c.what;
        EXPECT_FALSE(fs::exists(url));
    }
}

TEST_F(IPhoneRecordingTest, StartWaitsUpToTheLimitForTheOutput) {
    Started late;
    auto t = startInto(late, phone);
    clock.advance(9.9);
    ASSERT_FALSE(late.done);
    shared->events.started();
    ASSERT_TRUE(late.done);
    ASSERT_TRUE(late.recording) << late.error;
    // The time limit passing afterwards finds nothing to end.
    clock.advance(1);
    EXPECT_TRUE(shared->recording);

    Stopped stopped;
    auto st = stopInto(stopped, *late.recording);
    ASSERT_TRUE(stopped.done);
    EXPECT_EQ(stopped.error, "");
    EXPECT_EQ(stopped.url, url);
    EXPECT_FALSE(shared->running);
}

TEST_F(IPhoneRecordingTest, NoStartWithinTheLimitFailsAndLeavesNoFile) {
    Started s;
    auto t = startInto(s, phone);
    ASSERT_TRUE(fs::exists(url));
    clock.advance(IPhoneRecording::kStartLimit);
    ASSERT_TRUE(s.done);
    EXPECT_EQ(s.error, "Pad didn't start recording. Unlock it, keep it unlocked, and try again.");
    EXPECT_FALSE(fs::exists(url));
    EXPECT_FALSE(shared->running);
    EXPECT_FALSE(shared->recording);
}

TEST_F(IPhoneRecordingTest, OutputEndingBeforeItBeganFailsTheStart) {
    for (const bool withError : {false, true}) {
        shared = std::make_shared<FakeCaptureSession::Shared>();
        Started s;
        auto t = startInto(s, phone);
        shared->recording = false;
        shared->events.finished(withError ? CaptureFinish{"The disk is full.", false} : CaptureFinish{});
        ASSERT_TRUE(s.done);
        EXPECT_EQ(s.error, withError ? "The disk is full." : "Pad stopped before recording began.");
        EXPECT_FALSE(fs::exists(url));
    }
}

TEST_F(IPhoneRecordingTest, StopJudgesTheFileBySize) {
    struct Case {
        const char* what;
        bool unplugged;
        const char* finishError;  // none: a clean finish
        bool finishedAnyway;
        std::string written;
        std::string error;
    };
    const std::vector<Case> cases{
        // Only a clean finish counts: a file cut off by an error is no take.
        {"unplugged with content", true, "Device went away.", false, "frames",
         "Pad wasn't recorded: Device went away."},
        {"finished anyway, content", true, "Odd.", true, "frames", ""},
        {"unplugged, empty", true, "Device went away.", false, "", "Pad wasn't recorded: Device went away."},
        {"finished anyway, empty", true, "Odd.", true, "", "Nothing was recorded. Was Pad unplugged?"},
        {"stopped, empty", false, nullptr, false, "", "Nothing was recorded. Was Pad unplugged?"},
    };
    for (const Case& c : cases) {
        shared = std::make_shared<FakeCaptureSession::Shared>();
        Started s;
        auto t = startInto(s, phone);
        shared->events.started();
        ASSERT_TRUE(s.recording) << c.what;
        if (c.unplugged) {
            shared->recording = false;
            std::ofstream(url) << c.written;
            CaptureFinish finish;
            if (c.finishError) finish.error = c.finishError;
            finish.finishedAnyway = c.finishedAnyway;
            shared->events.finished(finish);
        } else {
            shared->writesOnStop = c.written;
        }
        Stopped stopped;
        auto st = stopInto(stopped, *s.recording);
        ASSERT_TRUE(stopped.done) << c.what;
        EXPECT_EQ(stopped.error, c.error) << c.what;
        EXPECT_EQ(shared->calls.size(), c.unplugged ? 0u : 1u) << c.what;
    }
}

TEST_F(IPhoneRecordingTest, CancelLeavesNoFile) {
    Started s;
    auto t = startInto(s, pad);
    shared->events.started();
    ASSERT_TRUE(s.recording);
    std::ofstream(url) << "frames";
    s.recording->cancel();
    EXPECT_FALSE(fs::exists(url));
    EXPECT_FALSE(shared->recording);
    EXPECT_FALSE(shared->running);
}
