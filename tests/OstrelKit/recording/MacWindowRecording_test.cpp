#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OstrelKit/recording/MacWindowRecording.h"
#include "OstrelKit/recording/SimulatorDevice.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

struct FakeWindowList final : WindowSystem {
    bool isAllowed = true;
    std::vector<WindowEntry> entries;
    std::optional<WindowRect> rect = WindowRect{100, 200, 1000, 700};
    std::optional<GlobalPoint> at = GlobalPoint{600, 550};
    std::optional<int32_t> front = 42;
    std::vector<uint32_t> activated;
    bool keys = true;

    bool allowed() override { return isAllowed; }
    std::vector<WindowEntry> windows(bool onScreenOnly) override {
        std::vector<WindowEntry> out;
        for (const WindowEntry& e : entries)
            if (!onScreenOnly || e.onScreen) out.push_back(e);
        return out;
    }
    std::optional<WindowRect> bounds(uint32_t) override { return rect; }
    std::optional<GlobalPoint> pointer() override { return at; }
    std::optional<int32_t> frontmostPid() override { return front; }
    void activate(uint32_t window) override { activated.push_back(window); }
    bool keysAvailable() override { return keys; }
};

struct FakeWindowFrames final : WindowFrameSource {
    struct Shared {
        Events events;
        bool started = false;
        bool stopped = false;
        int width = 0;
        int height = 0;
    };
    explicit FakeWindowFrames(std::shared_ptr<Shared> s) : s(std::move(s)) {}
    void start(uint32_t, int width, int height, Events events) override {
        s->started = true;
        s->width = width;
        s->height = height;
        s->events = std::move(events);
    }
    void stop() override { s->stopped = true; }
    std::shared_ptr<Shared> s;
};

// Writes a placeholder file at the first frame and notes what it was told.
struct FakeWindowMovie final : WindowMovieWriter {
    fs::path url;
    Video video;
    bool refuses = false;
    bool ready = true;
    Status state = Status::unknown;
    double session = -1;
    std::vector<double> appended;
    std::optional<double> end;

    bool addVideo(const Video& v) override {
        video = v;
        return !refuses;
    }
    bool startWriting() override {
        std::ofstream(url) << "movie";
        state = Status::writing;
        return true;
    }
    void startSession(double t) override { session = t; }
    bool isReadyForMoreMediaData() const override { return ready; }
    bool append(const WindowFrame& frame) override {
        appended.push_back(frame.t);
        return true;
    }
    bool finish(double at) override {
        end = at;
        state = Status::completed;
        return true;
    }
    void cancelWriting() override { state = Status::cancelled; }
    Status status() const override { return state; }
    std::optional<std::string> error() const override { return std::nullopt; }
};

struct FakeWindowInput final : InputFeed {
    struct Shared {
        Events events;
        bool started = false;
        bool keys = false;
        bool stopped = false;
    };
    explicit FakeWindowInput(std::shared_ptr<Shared> s) : s(std::move(s)) {}
    void start(Events events, bool keys) override {
        s->events = std::move(events);
        s->started = true;
        s->keys = keys;
    }
    void stop() override { s->stopped = true; }
    std::shared_ptr<Shared> s;
};

class MacWindowRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QCoreApplication>();
        ASSERT_TRUE(dir.isValid());
        url = fs::path(dir.path().toStdString()) / "takes" / "Window.mov";
        WindowEntry entry;
        entry.window = mail;
        entry.hasOwner = true;
        entry.onScreen = true;
        entry.width = 1280;
        entry.height = 720;
        entry.pid = 42;
        system->entries = {entry};
        writer->url = url;
    }

    MacWindowPorts ports() {
        MacWindowPorts p;
        p.system = system;
        p.frames = [s = frames] { return std::make_shared<FakeWindowFrames>(s); };
        p.writer = [w = writer](const fs::path&) { return w; };
        p.input = [s = input] { return std::make_unique<FakeWindowInput>(s); };
        return p;
    }

    struct Started {
        bool done = false;
        std::unique_ptr<MacWindowRecording> recording;
        std::string error;
    };
    Task<> startInto(Started& out, MacWindow window, bool shortcuts = true) {
        try {
            out.recording = co_await MacWindowRecording::start(clock, CancelToken{}, ports(), window, url,
                                                               MacWindowRecording::Options{shortcuts});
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
    Task<> stopInto(Stopped& out, MacWindowRecording& r) {
        try {
            out.url = co_await r.stop();
        } catch (const SimulatorError& e) {
            out.error = e.what();
        }
        out.done = true;
    }

    void frameAt(double t) { frames->events.frame(WindowFrame{t, 0, 0, 0, -1, nullptr}); }

    // A running recording whose first frame came at the clock's time.
    std::unique_ptr<MacWindowRecording> running(bool shortcuts = true) {
        Started s;
        auto task = startInto(s, mail, shortcuts);
        frameAt(clock.now());
        EXPECT_TRUE(fakes::pumpUntil([&] { return s.done; }));
        EXPECT_EQ(s.error, "");
        return std::move(s.recording);
    }
    std::string stopError(MacWindowRecording& r) {
        Stopped stopped;
        auto task = stopInto(stopped, r);
        EXPECT_TRUE(fakes::pumpUntil([&] { return stopped.done; }));
        return stopped.error;
    }

    QTemporaryDir dir;
    fs::path url;
    fakes::VirtualScheduler clock{1000};
    MacWindow mail{7, "Mail", "Inbox"};
    std::shared_ptr<FakeWindowList> system = std::make_shared<FakeWindowList>();
    std::shared_ptr<FakeWindowFrames::Shared> frames = std::make_shared<FakeWindowFrames::Shared>();
    std::shared_ptr<FakeWindowMovie> writer = std::make_shared<FakeWindowMovie>();
    std::shared_ptr<FakeWindowInput::Shared> input = std::make_shared<FakeWindowInput::Shared>();
};

}  // namespace

TEST(MacWindows, NamesAndTheListedChoice) {
    EXPECT_EQ((MacWindow{1, "Mail", "Inbox"}).name(), "Mail \u2014 Inbox");
    EXPECT_EQ((MacWindow{1, "Mail", "Mail"}).name(), "Mail");
    EXPECT_EQ((MacWindow{1, "Mail", ""}).name(), "Mail");

    const std::vector<std::pair<MacWindow, double>> windows{
        {{1, "Notes", "b"}, 10}, {{2, "Notes", ""}, 999}, {{3, "Mail", ""}, 50}, {{4, "Notes", "a"}, 10},
        {{5, "Mail", ""}, 80},   {{6, "Mail", ""}, 80},   {{7, "Notes", "a"}, 10}};
    // Titled windows only where there are any; else the first of the largest untitled.
    EXPECT_EQ(MacWindowRecorder::listed(windows),
              (std::vector<MacWindow>{{5, "Mail", ""}, {4, "Notes", "a"}, {7, "Notes", "a"}, {1, "Notes", "b"}}));

    // Plain scalar order of the composed text: not case-folded, and an accented
    // name after "Z" whether it came composed or decomposed.
    const std::vector<std::pair<MacWindow, double>> accented{{{1, "\u00C9crit", "x"}, 1},
                                                             {{2, "Zed", "x"}, 1},
                                                             {{3, "E\u0301crit", "y"}, 1},
                                                             {{4, "apple", "x"}, 1},
                                                             {{5, "Mail", "x"}, 1}};
    std::vector<uint32_t> order;
    for (const MacWindow& w : MacWindowRecorder::listed(accented)) order.push_back(w.id);
    EXPECT_EQ(order, (std::vector<uint32_t>{5, 2, 4, 1, 3}));
}

TEST(MacWindows, OnlyOrdinaryWindowsOfOtherApplicationsAreOffered) {
    FakeWindowList system;
    auto entry = [](uint32_t id, std::string app, double w, double h) {
        WindowEntry e;
        e.window = {id, std::move(app), "T" + std::to_string(id)};
        e.hasOwner = true;
        e.onScreen = true;
        e.width = w;
        e.height = h;
        return e;
    };
    system.entries = {entry(1, "Notes", 200, 150), entry(2, "Mail", 199, 500), entry(3, "Mail", 500, 149),
                      entry(4, "", 500, 500),      entry(5, "Dock", 500, 500), entry(6, "Self", 500, 500),
                      entry(7, "Gone", 500, 500),  entry(8, "Mail", 400, 300), entry(9, "Orphan", 500, 500)};
    system.entries[4].layer = 1;
    system.entries[5].ownApplication = true;
    system.entries[6].onScreen = false;
    system.entries[8].hasOwner = false;
    EXPECT_EQ(MacWindowRecorder::windows(system), (std::vector<MacWindow>{{8, "Mail", "T8"}, {1, "Notes", "T1"}}));
    system.isAllowed = false;
    EXPECT_TRUE(MacWindowRecorder::windows(system).empty());
}

TEST(MacWindows, PixelSizeAndBitRate) {
    struct Case {
        double w, h, scale;
        int width, height;
    };
    for (const Case& c : std::vector<Case>{{3000, 1000, 2, 5120, 1706},
                                           {0.3, 0.3, 1, 2, 2},
                                           {641, 361, 1, 642, 362},
                                           {1280, 720, 1, 1280, 720}}) {
        const auto [width, height] = MacWindowRecorder::pixelSize(c.w, c.h, c.scale);
        EXPECT_EQ(width, c.width) << c.w;
        EXPECT_EQ(height, c.height) << c.w;
    }
    EXPECT_EQ(MacWindowRecorder::bitRate(1280, 720), 8000000);
    EXPECT_EQ(MacWindowRecorder::bitRate(2560, 1440), 17694720);
}

TEST_F(MacWindowRecordingTest, FailedStartsSayWhy) {
    struct Case {
        const char* what;
        std::function<void()> set;
        MacWindow window;
        std::string error;
    };
    const std::vector<Case> cases{
        {"no display", [&] { system->isAllowed = false; }, mail,
         "Trevanta isn't allowed to record the screen. Turn it on under Screen & System Audio Recording in System "
         "Settings \u203A Privacy & Security, then quit and reopen Trevanta."},
        {"closed", [] {}, MacWindow{8, "Mail", "Inbox"}, "\u201CMail \u2014 Inbox\u201D isn't open any more."},
        {"refused", [&] { writer->refuses = true; }, mail,
         "\u201CMail \u2014 Inbox\u201D couldn't be recorded at 1280\u00D7720."},
    };
    for (const Case& c : cases) {
        system->isAllowed = true;
        writer->refuses = false;
        c.set();
        Started s;
        auto task = startInto(s, c.window);
        ASSERT_TRUE(s.done) << c.what;
        EXPECT_EQ(s.error, c.error) << c.what;
        EXPECT_FALSE(frames->started) << c.what;
        EXPECT_FALSE(fs::exists(url)) << c.what;
    }
}

TEST_F(MacWindowRecordingTest, NoFrameWithinFiveSecondsFailsAndLeavesNoFile) {
    Started s;
    auto task = startInto(s, mail);
    ASSERT_TRUE(frames->started);
    EXPECT_EQ(frames->width, 1280);
    EXPECT_EQ(writer->video.bitRate, 8000000);
    clock.advance(4.9);
    ASSERT_FALSE(s.done);
    clock.advance(0.1);
    ASSERT_TRUE(s.done);
    EXPECT_EQ(s.error,
              "\u201CMail \u2014 Inbox\u201D didn't show anything to record. Make sure it's on screen and not "
              "minimized, then try again.");
    EXPECT_FALSE(fs::exists(url));
    EXPECT_TRUE(fakes::pumpUntil([&] { return frames->stopped; }));
}

TEST_F(MacWindowRecordingTest, TheMovieEndsAtStopOrJustAfterAnOldLastFrame) {
    struct Case {
        double wait;
        double end;  // after the last frame
    };
    for (const Case& c : std::vector<Case>{{10, 10}, {3700, 1.0 / 60}}) {
        writer = std::make_shared<FakeWindowMovie>();
        writer->url = url;
        frames = std::make_shared<FakeWindowFrames::Shared>();
        system->activated.clear();
        auto r = running();
        ASSERT_TRUE(r);
        EXPECT_EQ(system->activated, std::vector<uint32_t>{7});
        EXPECT_EQ(writer->session, clock.now());
        clock.advance(1);
        frameAt(clock.now());
        const double last = clock.now();
        // A frame the encoder has no room for is dropped.
        writer->ready = false;
        clock.advance(0.5);
        frameAt(clock.now());
        writer->ready = true;
        clock.advance(c.wait - 0.5);
        EXPECT_EQ(stopError(*r), "");
        ASSERT_TRUE(writer->end);
        EXPECT_NEAR(*writer->end - last, c.end, 1e-9) << c.wait;
        EXPECT_EQ(writer->appended.size(), 2u);
        EXPECT_TRUE(input->stopped);
        // Frames after the stop are ignored.
        frameAt(clock.now());
        EXPECT_EQ(writer->appended.size(), 2u);
    }
}

TEST_F(MacWindowRecordingTest, StoppingAfterCancelOrAStreamErrorRecordsNothing) {
    auto r = running();
    ASSERT_TRUE(r);
    r->cancel();
    EXPECT_FALSE(fs::exists(url));
    EXPECT_EQ(writer->state, WindowMovieWriter::Status::cancelled);
    EXPECT_EQ(stopError(*r), "Nothing was recorded. Was \u201CMail \u2014 Inbox\u201D closed or minimized?");

    writer = std::make_shared<FakeWindowMovie>();
    writer->url = url;
    auto broken = running();
    ASSERT_TRUE(broken);
    frames->events.stopped("the window went away");
    writer->state = WindowMovieWriter::Status::failed;
    EXPECT_EQ(stopError(*broken), "\u201CMail \u2014 Inbox\u201D wasn't recorded: the window went away");
    EXPECT_FALSE(fs::exists(url));
}

TEST_F(MacWindowRecordingTest, APointerAtRestIsSampledAtMostFourTimesASecond) {
    system->rect = WindowRect{100, 200, 1000, 700};
    system->at = GlobalPoint{600, 550};
    auto r = running();
    ASSERT_TRUE(r);
    clock.advance(10);
    auto touches = r->recordedTouches();
    ASSERT_TRUE(touches && touches->pointer);
    const auto& path = touches->pointer->path.points;
    EXPECT_GE(path.size(), 35u);
    EXPECT_LE(path.size(), 41u);
    EXPECT_FLOAT_EQ(path.front().x, 0.5f);
    EXPECT_FLOAT_EQ(path.front().y, 0.5f);
    EXPECT_NEAR(touches->pointer->height, 0.03f, 1e-6);
    EXPECT_FLOAT_EQ(touches->pointer->scale, 1.5f);
    EXPECT_EQ(touches->source, TouchSource::imported);
    EXPECT_TRUE(touches->tracks.empty());

    // Outside the window it is still followed, and a moving pointer every tick.
    system->at = GlobalPoint{50, 150};
    clock.advance(1.0 / 60);
    system->at = GlobalPoint{60, 150};
    clock.advance(1.0 / 60);
    const auto moved = r->recordedTouches()->pointer->path.points;
    ASSERT_EQ(moved.size(), path.size() + 2);
    EXPECT_FLOAT_EQ(moved.back().x, -0.04f);
    EXPECT_LT(moved.back().y, 0);
}

TEST_F(MacWindowRecordingTest, WithoutBoundsThereIsNoPointerPathButClicksStillCount) {
    auto r = running();
    ASSERT_TRUE(r);
    system->rect.reset();
    clock.advance(1);
    auto touches = r->recordedTouches();
    ASSERT_TRUE(touches);
    EXPECT_FALSE(touches->pointer);
}

TEST_F(MacWindowRecordingTest, PressesInsideTheWindowBecomeTracks) {
    auto r = running();
    ASSERT_TRUE(r);
    const double t0 = clock.now();
    auto send = [&](PointerButton::Kind kind, double t, double x, double y) {
        input->events.button(PointerButton{kind, t0 + t, GlobalPoint{x, y}});
    };
    using K = PointerButton::Kind;
    // Begun outside: nothing, not even when dragged in or released.
    send(K::down, 1.0, 50, 250);
    send(K::dragged, 1.1, 600, 550);
    send(K::up, 1.2, 600, 550);
    // Begun inside and dragged out: clamped, the release ends it.
    send(K::down, 2.0, 600, 550);
    send(K::dragged, 2.01, 700, 550);
    send(K::dragged, 2.03, 2000, 100);
    send(K::up, 2.1, 2000, 100);
    // A second press, still held when the recording stops.
    send(K::down, 3.0, 100, 200);
    const auto touches = r->recordedTouches();
    ASSERT_TRUE(touches);
    ASSERT_EQ(touches->tracks.size(), 2u);
    const auto& drag = touches->tracks[0].points;
    ASSERT_EQ(drag.size(), 3u);  // the move 0.01 s after the press is dropped
    EXPECT_FLOAT_EQ(drag[0].t, 2.0f);
    EXPECT_FLOAT_EQ(drag[1].x, 1.0f);
    EXPECT_FLOAT_EQ(drag[1].y, 0.0f);
    EXPECT_FLOAT_EQ(drag[2].t, 2.1f);
    EXPECT_EQ(touches->tracks[1].points, (std::vector<TouchPoint>{{3.0f, 0.0f, 0.0f}}));

    const auto kept = MacWindowRecording::touches(
        {{0, 0.5f, 0.5f, "began"}, {0.02, 0.6f, 0.5f, "moved"}, {0.03, 0.7f, 0.5f, "moved"}});
    EXPECT_EQ(kept.tracks.at(0).points.size(), 2u);
}

TEST_F(MacWindowRecordingTest, ShortcutsOfTheRecordedApplicationOnly) {
    auto r = running();
    ASSERT_TRUE(r);
    ASSERT_TRUE(input->keys);
    const double t0 = clock.now();
    auto key = [&](double t, uint16_t code, std::optional<std::string> chars, bool command, bool control,
                   bool repeat = false) {
        RecordedKey p;
        p.t = t0 + t;
        p.keyCode = code;
        p.characters = std::move(chars);
        p.command = command;
        p.control = control;
        input->events.key(KeyDown{p, repeat});
    };
    key(1.0, 0xFFFF, "s", true, false);
    key(1.1, 0xFFFF, "s", true, false, true);  // held: one keystroke only
    key(1.5, 0xFFFF, "a", false, false);       // a plain letter is no shortcut
    key(2.0, 36, std::nullopt, false, false);
    key(2.5, 0xFFFF, "s", false, true);
    system->front = 99;  // another application in front
    key(3.0, 0xFFFF, "s", true, false);
    EXPECT_EQ(r->recordedKeys(), (std::vector<Keystroke>{{1.0, "\u2318S"}, {2.0, "\u21A9"}, {2.5, "\u2303S"}}));

    // With the setting off, or where keys can't be watched, none are.
    for (const bool setting : {false, true}) {
        system->keys = setting ? false : true;
        auto off = running(setting);
        ASSERT_TRUE(off);
        EXPECT_FALSE(input->keys) << setting;
        EXPECT_TRUE(off->recordedKeys().empty());
    }
}
