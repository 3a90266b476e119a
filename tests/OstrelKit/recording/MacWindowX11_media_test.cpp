// Records a window of the test's own on a private Xvfb server: real frames
// through x11grab and libx264, a real click through XTest and XInput2.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/recording/MacWindowRecording.h"
#include "OstrelKit/recording/SimulatorDevice.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

// Xlib last: its macros would rename the types above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// A private X server on a display it picks itself, stopped with the test.
class XvfbServer {
public:
    bool start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) return false;
        process_.start(program, {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        if (!process_.waitForStarted(5000)) return false;
        QByteArray number;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!number.contains('\n') && std::chrono::steady_clock::now() < until) {
            process_.waitForReadyRead(200);
            number += process_.readAllStandardOutput();
        }
        if (!number.contains('\n')) return false;
        display_ = ":" + number.trimmed().toStdString();
        return true;
    }
    ~XvfbServer() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(3000)) process_.kill();
            process_.waitForFinished(3000);
        }
    }
    const std::string& display() const { return display_; }

private:
    QProcess process_;
    std::string display_;
};

// A plain window of this process that changes colour when asked.
struct OwnWindow {
    Display* d = nullptr;
    Window w = 0;
    int shade = 0;

    bool open(const std::string& display, int x, int y, int width, int height) {
        d = XOpenDisplay(display.c_str());
        if (!d) return false;
        const int screen = DefaultScreen(d);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = False;
        w = XCreateWindow(d, RootWindow(d, screen), x, y, unsigned(width), unsigned(height), 0, CopyFromParent,
                          InputOutput, CopyFromParent, 0, &attributes);
        const unsigned long pid = static_cast<unsigned long>(getpid());
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        char appName[] = "recorder-test";
        char appClass[] = "Recorder Test";
        XClassHint hint{appName, appClass};
        XSetClassHint(d, w, &hint);
        XStoreName(d, w, "Take");
        XMapWindow(d, w);
        XMoveWindow(d, w, x, y);
        XSync(d, False);
        paint();
        return true;
    }
    void paint() {
        shade = (shade + 37) % 256;
        XSetWindowBackground(d, w, (unsigned long)(shade << 16 | 0x40 << 8 | (255 - shade)));
        XClearWindow(d, w);
        XFlush(d);
    }
    ~OwnWindow() {
        if (d) XCloseDisplay(d);
    }
};

Task<> startWindowRecording(std::unique_ptr<MacWindowRecording>& out, std::string& error, bool& done,
                            MacWindowPorts ports, MacWindow window, fs::path url) {
    try {
        out = co_await MacWindowRecording::start(QtScheduler::shared(), CancelToken{}, std::move(ports), window, url,
                                                 MacWindowRecording::Options{true});
    } catch (const std::exception& e) {
        error = e.what();
    }
    done = true;
}

Task<> stopWindowRecording(MacWindowRecording& r, std::string& error, bool& done) {
    try {
        co_await r.stop();
    } catch (const std::exception& e) {
        error = e.what();
    }
    done = true;
}

}  // namespace

TEST(MacWindowX11, RecordsOwnWindowAsPlayableH264AClickAsOneTrackAndAShortcut) {
    ensureApplication<QCoreApplication>();
    XvfbServer server;
    if (!server.start()) GTEST_SKIP() << "Xvfb is not available";
    OwnWindow own;
    ASSERT_TRUE(own.open(server.display(), 40, 30, 321, 241));
    QTemporaryDir dir;
    const fs::path url = fs::path(dir.path().toStdString()) / "Own.mov";

    // No window manager here: the test names its own window the active one.
    const unsigned long active = own.w;
    XChangeProperty(own.d, DefaultRootWindow(own.d), XInternAtom(own.d, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&active), 1);
    XSync(own.d, False);
    MacWindowPorts ports = MacWindowPorts::x11(server.display());
    ASSERT_TRUE(MacWindowRecorder::allowed(*ports.system));
    std::unique_ptr<MacWindowRecording> recording;
    std::string error;
    bool started = false;
    auto start = startWindowRecording(recording, error, started, ports,
                                      MacWindow{uint32_t(own.w), "Recorder Test", "Take"}, url);
    ASSERT_TRUE(fakes::pumpUntil([&] { return started; }, std::chrono::seconds(120)));
    ASSERT_TRUE(recording) << error;

    // One second of a changing window, then a click in its middle.
    const auto second = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    fakes::pumpUntil([&] { return std::chrono::steady_clock::now() > second; }, std::chrono::seconds(5),
                     [&] { own.paint(); });
    XTestFakeMotionEvent(own.d, -1, 40 + 160, 30 + 120, CurrentTime);
    XTestFakeButtonEvent(own.d, 1, True, CurrentTime);
    XTestFakeButtonEvent(own.d, 1, False, CurrentTime);
    XFlush(own.d);
    ASSERT_TRUE(fakes::pumpUntil(
        [&] {
            const auto touches = recording->recordedTouches();
            return touches && touches->tracks.size() == 1 && touches->tracks[0].points.size() >= 2;
        },
        std::chrono::seconds(120)));

    // Control-S typed into it is a shortcut; a plain letter is not.
    const auto control = XKeysymToKeycode(own.d, XK_Control_L);
    const auto s = XKeysymToKeycode(own.d, XK_s);
    XTestFakeKeyEvent(own.d, s, True, CurrentTime);
    XTestFakeKeyEvent(own.d, s, False, CurrentTime);
    XTestFakeKeyEvent(own.d, control, True, CurrentTime);
    XTestFakeKeyEvent(own.d, s, True, CurrentTime);
    XTestFakeKeyEvent(own.d, s, False, CurrentTime);
    XTestFakeKeyEvent(own.d, control, False, CurrentTime);
    XFlush(own.d);
    ASSERT_TRUE(fakes::pumpUntil([&] { return !recording->recordedKeys().empty(); }, std::chrono::seconds(120)));
    EXPECT_EQ(recording->recordedKeys().at(0).keys, "\u2303S");

    bool stopped = false;
    auto stop = stopWindowRecording(*recording, error, stopped);
    ASSERT_TRUE(fakes::pumpUntil([&] { return stopped; }, std::chrono::seconds(120)));
    ASSERT_EQ(error, "");

    EXPECT_EQ(recording->recordedKeys().size(), 1u);
    const auto touches = recording->recordedTouches();
    ASSERT_EQ(touches->tracks.size(), 1u);
    const auto& track = touches->tracks[0].points;
    EXPECT_NEAR(track.front().x, 0.5, 0.02);
    EXPECT_NEAR(track.front().y, 0.5, 0.02);
    EXPECT_GT(track.front().t, 0.9f);

    auto input = av::openInput(url);
    ASSERT_TRUE(input) << input.error().description();
    AVFormatContext& in = **input;
    const int index = av::firstStream(in, AVMEDIA_TYPE_VIDEO);
    ASSERT_GE(index, 0);
    const AVStream& stream = *in.streams[index];
    EXPECT_EQ(stream.codecpar->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(stream.codecpar->profile, FF_PROFILE_H264_HIGH);
    // 321 x 241 points are recorded at even sides.
    EXPECT_EQ(stream.codecpar->width, 322);
    EXPECT_EQ(stream.codecpar->height, 242);
    EXPECT_EQ(stream.codecpar->color_primaries, AVCOL_PRI_BT709);
    int64_t end = 0;
    int packets = 0;
    av::PacketPtr packet(av_packet_alloc());
    while (av_read_frame(&in, packet.get()) >= 0) {
        if (packet->stream_index == index) {
            ++packets;
            end = std::max(end, packet->pts + packet->duration);
        }
        av_packet_unref(packet.get());
    }
    EXPECT_GT(packets, 10);
    EXPECT_GE(double(end) * av_q2d(stream.time_base), 1.0);
    av_seek_frame(&in, index, 0, AVSEEK_FLAG_BACKWARD);
    auto codec = av::openDecoder(stream, url, 1);
    ASSERT_TRUE(codec);
    av::FramePtr frame(av_frame_alloc());
    bool draining = false;
    EXPECT_EQ(av::decodeNext(in, index, **codec, *packet, *frame, draining), av::Decoded::frame);
}

namespace {

// The window manager's list of windows, as a desktop's would hold them.
void listAsManaged(OwnWindow& own) {
    const unsigned long ids[] = {own.w};
    XChangeProperty(own.d, DefaultRootWindow(own.d), XInternAtom(own.d, "_NET_CLIENT_LIST", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(ids), 1);
    XSync(own.d, False);
}

// Seconds of the movie's last frame.
double lastFrameAt(const fs::path& url) {
    auto input = av::openInput(url);
    if (!input) return -1;
    AVFormatContext& in = **input;
    const int index = av::firstStream(in, AVMEDIA_TYPE_VIDEO);
    if (index < 0) return -1;
    int64_t last = -1;
    av::PacketPtr packet(av_packet_alloc());
    while (av_read_frame(&in, packet.get()) >= 0) {
        if (packet->stream_index == index) last = std::max(last, packet->pts);
        av_packet_unref(packet.get());
    }
    return double(last) * av_q2d(in.streams[index]->time_base);
}

void paintFor(OwnWindow& own, std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    fakes::pumpUntil([&] { return std::chrono::steady_clock::now() > until; }, std::chrono::seconds(5),
                     [&] { own.paint(); });
}

}  // namespace

TEST(MacWindowX11, AMinimizedWindowShowsNothingAndOneThatComesBackOrShrinksGoesOn) {
    ensureApplication<QCoreApplication>();
    XvfbServer server;
    if (!server.start()) GTEST_SKIP() << "Xvfb is not available";
    OwnWindow own;
    ASSERT_TRUE(own.open(server.display(), 40, 30, 320, 240));
    listAsManaged(own);
    QTemporaryDir dir;
    const fs::path url = fs::path(dir.path().toStdString()) / "Hidden.mov";
    const MacWindow window{uint32_t(own.w), "Recorder Test", "Take"};
    MacWindowPorts ports = MacWindowPorts::x11(server.display());

    // Not viewable at the start: after five seconds without a frame, the take fails.
    XUnmapWindow(own.d, own.w);
    XSync(own.d, False);
    std::unique_ptr<MacWindowRecording> recording;
    std::string error;
    bool started = false;
    auto hidden = startWindowRecording(recording, error, started, ports, window, url);
    ASSERT_TRUE(fakes::pumpUntil([&] { return started; }, std::chrono::seconds(120)));
    EXPECT_FALSE(recording);
    EXPECT_EQ(error,
              "\u201CRecorder Test \u2014 Take\u201D didn't show anything to record. Make sure it's on screen and not "
              "minimized, then try again.");
    EXPECT_FALSE(fs::exists(url));

    // Hidden and shown again, then made smaller: the frames go on after each.
    XMapWindow(own.d, own.w);
    XSync(own.d, False);
    own.paint();
    error.clear();
    started = false;
    auto shown = startWindowRecording(recording, error, started, ports, window, url);
    ASSERT_TRUE(fakes::pumpUntil([&] { return started; }, std::chrono::seconds(120)));
    ASSERT_TRUE(recording) << error;
    const auto zero = std::chrono::steady_clock::now();
    paintFor(own, std::chrono::milliseconds(300));
    XUnmapWindow(own.d, own.w);
    XSync(own.d, False);
    paintFor(own, std::chrono::milliseconds(700));
    XMapWindow(own.d, own.w);
    XSync(own.d, False);
    paintFor(own, std::chrono::milliseconds(300));
    XResizeWindow(own.d, own.w, 200, 150);
    XSync(own.d, False);
    paintFor(own, std::chrono::milliseconds(1500));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - zero).count();
    bool stopped = false;
    auto stop = stopWindowRecording(*recording, error, stopped);
    ASSERT_TRUE(fakes::pumpUntil([&] { return stopped; }, std::chrono::seconds(120)));
    ASSERT_EQ(error, "");
    EXPECT_GT(lastFrameAt(url), elapsed - 0.8);
}

namespace {

// A mapped window that says it belongs to process `pid`, with a UTF-8 title.
Window windowOf(Display* d, unsigned long pid, const char* appClass, const std::string& title, int width, int height) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, unsigned(width), unsigned(height), 0, 0, 0);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char name[] = "app";
    std::string klass = appClass;
    XClassHint hint{name, klass.data()};
    XSetClassHint(d, w, &hint);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    XMapWindow(d, w);
    return w;
}

}  // namespace

TEST(MacWindowX11, ListsOtherApplicationsWindowsWithOrWithoutAWindowManager) {
    ensureApplication<QCoreApplication>();
    XvfbServer server;
    if (!server.start()) GTEST_SKIP() << "Xvfb is not available";
    OwnWindow own;
    ASSERT_TRUE(own.open(server.display(), 40, 30, 320, 240));
    Display* d = own.d;
    const Window draft = windowOf(d, 1, "Other Editor", "Draft \u2014 1", 300, 200);
    const Window small = windowOf(d, 1, "Other Editor", "Palette", 150, 100);
    const Window untitled = windowOf(d, 2, "Viewer", "", 400, 300);
    XSync(d, False);
    const std::vector<MacWindow> expected{{uint32_t(draft), "Other Editor", "Draft \u2014 1"},
                                          {uint32_t(untitled), "Viewer", ""}};
    MacWindowPorts ports = MacWindowPorts::x11(server.display());
    // No window manager: the mapped top-level windows; its own never.
    EXPECT_EQ(MacWindowRecorder::windows(*ports.system), expected);

    // A window manager's list: what it names, minimized ones for the start only.
    const unsigned long ids[] = {own.w, draft, small, untitled};
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(ids), 4);
    XUnmapWindow(d, untitled);
    XSync(d, False);
    EXPECT_EQ(MacWindowRecorder::windows(*ports.system),
              (std::vector<MacWindow>{{uint32_t(draft), "Other Editor", "Draft \u2014 1"}}));
    const auto all = ports.system->windows(false);
    EXPECT_EQ(all.size(), 4u);
    const auto hidden = std::find_if(all.begin(), all.end(), [&](const WindowEntry& e) { return e.window.id == untitled; });
    ASSERT_NE(hidden, all.end());
    EXPECT_FALSE(hidden->onScreen);
    EXPECT_EQ(hidden->pid, 2);
}

TEST(MacWindowX11, WithoutADisplayNothingIsListedAndAStartSaysWhy) {
    ensureApplication<QCoreApplication>();
    MacWindowPorts ports = MacWindowPorts::x11(":59998");
    EXPECT_FALSE(MacWindowRecorder::allowed(*ports.system));
    EXPECT_TRUE(MacWindowRecorder::windows(*ports.system).empty());
    QTemporaryDir dir;
    const fs::path url = fs::path(dir.path().toStdString()) / "None.mov";
    std::unique_ptr<MacWindowRecording> recording;
    std::string error;
    bool done = false;
    auto start = startWindowRecording(recording, error, done, ports, MacWindow{5, "Mail", "Inbox"}, url);
    ASSERT_TRUE(fakes::pumpUntil([&] { return done; }, std::chrono::seconds(120)));
    EXPECT_EQ(error,
              "Trevanta isn't allowed to record the screen. Turn it on under Screen & System Audio Recording in System "
              "Settings \u203A Privacy & Security, then quit and reopen Trevanta.");
    EXPECT_FALSE(fs::exists(url));
}
