#pragma once
// One window of another application that can be recorded, the list of such
// windows, and the ports the window recorder works through: the window
// system (windows, bounds, pointer, front application), the frame source of
// one window, the movie writer and the feed of clicks and keys. The X11
// versions live in recording/x11; tests drive the recorder with fakes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/recording/Keystrokes.h"

namespace ostrel {

struct MacWindow {
    uint32_t id = 0;      // the window system's window number
    std::string appName;  // empty without an owning application
    std::string title;    // empty without one
    bool operator==(const MacWindow&) const = default;
    // "App — Title", or the application alone when the title is empty or the same.
    std::string name() const;
};

// A rectangle in the window system's global coordinates (points, origin at
// the top left, y growing downward).
struct WindowRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct GlobalPoint {
    double x = 0;
    double y = 0;
};

// One top-level window as the window system describes it.
struct WindowEntry {
    MacWindow window;
    bool hasOwner = false;      // an owning application is known
    bool ownApplication = false;  // one of this process's own windows
    int layer = 0;              // 0: an ordinary window
    bool onScreen = false;
    double width = 0;   // content size in points
    double height = 0;
    double scale = 1;   // pixels per point
    std::optional<int32_t> pid;  // the owner's process
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Whether windows may be recorded here at all (a display opens).
    virtual bool allowed() = 0;
    // Top-level windows in the window system's order; throws the platform's
    // error when they cannot be read.
    virtual std::vector<WindowEntry> windows(bool onScreenOnly) = 0;
    virtual std::optional<WindowRect> bounds(uint32_t window) = 0;
    virtual std::optional<GlobalPoint> pointer() = 0;
    // The process of the application in front, none when unknown.
    virtual std::optional<int32_t> frontmostPid() = 0;
    // Brings the window's application to the front.
    virtual void activate(uint32_t window) = 0;
    // Whether key presses of other applications can be watched.
    virtual bool keysAvailable() = 0;
};

// One captured picture, stamped on receipt with the host clock (seconds,
// the clock of `Scheduler::now()`).
struct WindowFrame {
    double t = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    int format = -1;  // an AVPixelFormat; -1 for a frame without pixels
    std::shared_ptr<const std::vector<uint8_t>> pixels;
};

// The frames of one window, delivered on a thread of the source's own.
class WindowFrameSource {
public:
    struct Events {
        std::function<void(WindowFrame)> frame;
        // The capture ended on its own; a whole sentence.
        std::function<void(std::string)> stopped;
    };
    virtual ~WindowFrameSource() = default;
    // Starts capturing at `width` x `height` at most 60 frames a second,
    // the pointer left out; throws the platform's error.
    virtual void start(uint32_t window, int width, int height, Events events) = 0;
    // Ends the capture; no event comes after it returns. Harmless twice.
    virtual void stop() = 0;
};

// The movie of a window recording: H.264 frames of a fixed size, appended in
// real time; a frame the encoder has no room for is refused, not queued.
// Callable from any thread.
class WindowMovieWriter {
public:
    enum class Status { unknown, writing, completed, failed, cancelled };
    struct Video {
        int width = 0;
        int height = 0;
        int64_t bitRate = 0;
    };
    virtual ~WindowMovieWriter() = default;
    // False when the encoder refuses these settings.
    virtual bool addVideo(const Video& video) = 0;
    // Opens the file; false, with `error()` when it knows why, when it could not.
    virtual bool startWriting() = 0;
    // Host-clock time of the movie's zero.
    virtual void startSession(double t) = 0;
    virtual bool isReadyForMoreMediaData() const = 0;
    virtual bool append(const WindowFrame& frame) = 0;
    // Ends the movie at `end` (host clock), waiting for the file to be
    // complete; false with `error()` when it is not.
    virtual bool finish(double end) = 0;
    virtual void cancelWriting() = 0;
    virtual Status status() const = 0;
    virtual std::optional<std::string> error() const = 0;
};

// A press, drag or release of the left button, at host-clock time `t`, the
// pointer at `at` in global coordinates.
struct PointerButton {
    enum class Kind { down, dragged, up };
    Kind kind = Kind::down;
    double t = 0;
    GlobalPoint at;
};

// A key-down at host-clock time `press.t`.
struct KeyDown {
    RecordedKey press;
    bool repeat = false;
};

// Clicks and keys typed into other applications, delivered on the thread
// that started the feed.
class InputFeed {
public:
    struct Events {
        std::function<void(PointerButton)> button;
        std::function<void(KeyDown)> key;
    };
    virtual ~InputFeed() = default;
    // Keys are watched only with `keys`.
    virtual void start(Events events, bool keys) = 0;
    virtual void stop() = 0;
};

// What a window recorder is made of.
struct MacWindowPorts {
    std::shared_ptr<WindowSystem> system;
    std::function<std::shared_ptr<WindowFrameSource>()> frames;
    // Creates the writer of a movie file; throws the platform's error.
    std::function<std::shared_ptr<WindowMovieWriter>(const std::filesystem::path&)> writer;
    std::function<std::unique_ptr<InputFeed>()> input;

    // The X11 ports of this platform, on `display` (empty: $DISPLAY).
    static MacWindowPorts x11(const std::string& display = {});
};

namespace MacWindowRecorder {

// Whether the application may record windows; never prompts.
bool allowed(WindowSystem& system);
// Asks for access; here, the same as `allowed`.
bool requestAccess(WindowSystem& system);
// The windows that can be recorded, by application name, then title; empty
// when recording is not allowed or the windows cannot be read.
std::vector<MacWindow> windows(WindowSystem& system);
// Per application, its titled windows, else its largest untitled one;
// sorted by application name, then title (stable).
std::vector<MacWindow> listed(const std::vector<std::pair<MacWindow, double>>& windows);

// The even pixel size a window `width` x `height` points at `scale` is
// recorded at: at most about 5120 wide, the aspect kept, each side at least 2.
std::pair<int, int> pixelSize(double width, double height, double scale);
// Bits per second: W x H x 60 x 0.08, at least 8,000,000.
int64_t bitRate(int width, int height);

}  // namespace MacWindowRecorder

}  // namespace ostrel
