#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QLoggingCategory>
#include <QString>

#include <unistd.h>

#include "OstrelKit/recording/MacWindowMovie.h"
#include "OstrelKit/recording/x11/X11Capture.h"
#include "OstrelKit/recording/x11/X11Display.h"

// Xlib last: its macros would rename our own types.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/record.h>

namespace ostrel::x11 {

namespace {

Q_LOGGING_CATEGORY(x11WindowsLog, "com.quillane.kestrune.recording")

int quietXError(Display*, XErrorEvent*) { return 0; }

// One property's data, freed with it.
struct Property {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    ~Property() {
        if (data) XFree(data);
    }
};

bool readProperty(Display* d, Window w, Atom name, Atom type, Property& out) {
    unsigned long after = 0;
    const int status = XGetWindowProperty(d, w, name, 0, 1 << 20, False, type, &out.type, &out.format, &out.count,
                                          &after, &out.data);
    return status == Success && out.data && out.count > 0;
}

std::optional<unsigned long> cardinal(Display* d, Window w, const char* name) {
    Property p;
    if (!readProperty(d, w, XInternAtom(d, name, False), AnyPropertyType, p) || p.format != 32) return std::nullopt;
    return reinterpret_cast<unsigned long*>(p.data)[0];
}

std::string windowTitle(Display* d, Window w) {
    Property utf8;
    if (readProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), utf8) &&
        utf8.format == 8)
        return std::string(reinterpret_cast<char*>(utf8.data), utf8.count);
    Property latin;
    if (readProperty(d, w, XA_WM_NAME, XA_STRING, latin) && latin.format == 8)
        return QString::fromLatin1(reinterpret_cast<char*>(latin.data), int(latin.count)).toStdString();
    return {};
}

// 0 for ordinary windows (no type, normal or dialog), 1 for docks, menus and the like.
int windowLayer(Display* d, Window w, bool overrideRedirect) {
    if (overrideRedirect) return 1;
    Property types;
    if (!readProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, types) || types.format != 32)
        return 0;
    const Atom normal = XInternAtom(d, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    const Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const auto* atoms = reinterpret_cast<unsigned long*>(types.data);
    for (unsigned long i = 0; i < types.count; ++i)
        if (atoms[i] == normal || atoms[i] == dialog) return 0;
    return 1;
}

class X11WindowSystem final : public WindowSystem {
public:
    explicit X11WindowSystem(const std::string& display) : display_(openDisplay(display)) {
        if (!display_) qCWarning(x11WindowsLog, "no X display: no windows can be recorded");
    }
    ~X11WindowSystem() override {
        if (display_) XCloseDisplay(display_);
    }

    bool allowed() override { return display_ != nullptr; }

    std::vector<WindowEntry> windows(bool onScreenOnly) override {
        std::lock_guard<std::mutex> l(lock_);
        if (!display_) return {};
        Display* d = display_;
        const Window root = DefaultRootWindow(d);
        std::vector<Window> candidates;
        Property clients;
        const bool managed =
            readProperty(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW, clients) && clients.format == 32;
        if (managed) {
            const auto* ids = reinterpret_cast<unsigned long*>(clients.data);
            candidates.assign(ids, ids + clients.count);
        } else {
            // No window manager: the top-level windows themselves.
            Window rootReturn = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(d, root, &rootReturn, &parent, &children, &count) && children) {
                candidates.assign(children, children + count);
                XFree(children);
            }
        }
        const pid_t own = getpid();
        std::vector<WindowEntry> out;
        for (Window w : candidates) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(d, w, &a) || a.c_class == InputOnly) continue;
            const bool viewable = a.map_state == IsViewable;
            if (!managed && (a.override_redirect || !viewable)) continue;
            if (onScreenOnly && !viewable) continue;
            WindowEntry e;
            e.window.id = uint32_t(w);
            XClassHint hint{nullptr, nullptr};
            if (XGetClassHint(d, w, &hint)) {
                e.hasOwner = true;
                if (hint.res_class) e.window.appName = hint.res_class;
                if (hint.res_name) XFree(hint.res_name);
                if (hint.res_class) XFree(hint.res_class);
            }
            e.window.title = windowTitle(d, w);
            if (auto pid = cardinal(d, w, "_NET_WM_PID")) {
                e.pid = int32_t(*pid);
                e.hasOwner = true;
                e.ownApplication = pid_t(*pid) == own;
            }
            e.layer = windowLayer(d, w, a.override_redirect);
            e.onScreen = viewable;
            e.width = a.width;
            e.height = a.height;
            out.push_back(std::move(e));
        }
        return out;
    }

    std::optional<WindowRect> bounds(uint32_t window) override {
        std::lock_guard<std::mutex> l(lock_);
        if (!display_) return std::nullopt;
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, window, &a) || a.width <= 0 || a.height <= 0) return std::nullopt;
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
            return std::nullopt;
        return WindowRect{double(x), double(y), double(a.width), double(a.height)};
    }

    std::optional<GlobalPoint> pointer() override {
        std::lock_guard<std::mutex> l(lock_);
        if (!display_) return std::nullopt;
        Window rootReturn = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(display_, DefaultRootWindow(display_), &rootReturn, &child, &rx, &ry, &wx, &wy, &mask))
            return std::nullopt;
        return GlobalPoint{double(rx), double(ry)};
    }

    std::optional<int32_t> frontmostPid() override {
        std::lock_guard<std::mutex> l(lock_);
        if (!display_) return std::nullopt;
        Property active;
        if (!readProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_ACTIVE_WINDOW", False),
                          XA_WINDOW, active) ||
            active.format != 32)
            return std::nullopt;
        const Window w = reinterpret_cast<unsigned long*>(active.data)[0];
        if (!w) return std::nullopt;
        if (auto pid = cardinal(display_, w, "_NET_WM_PID")) return int32_t(*pid);
        return std::nullopt;
    }

    void activate(uint32_t window) override {
        std::lock_guard<std::mutex> l(lock_);
        if (!display_) return;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;  // asked for by a pager, not the window itself
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XRaiseWindow(display_, window);
        XFlush(display_);
    }

    bool keysAvailable() override {
        std::lock_guard<std::mutex> l(lock_);
        if (!display_) return false;
        int major = 0, minor = 0;
        return XRecordQueryVersion(display_, &major, &minor) != 0;
    }

private:
    std::mutex lock_;
    Display* display_;
};

}  // namespace

Display* openDisplay(const std::string& name) {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        // A window that goes away between two requests must not end the process.
        XSetErrorHandler(quietXError);
    });
    return XOpenDisplay(name.empty() ? nullptr : name.c_str());
}

std::shared_ptr<WindowSystem> makeWindowSystem(const std::string& display) {
    return std::make_shared<X11WindowSystem>(display);
}

}  // namespace ostrel::x11

namespace ostrel {

MacWindowPorts MacWindowPorts::x11(const std::string& display) {
    MacWindowPorts ports;
    ports.system = x11::makeWindowSystem(display);
    ports.frames = [display] { return x11::makeFrameSource(display); };
    ports.writer = [](const std::filesystem::path& url) { return makeWindowMovieWriter(url); };
    ports.input = [display] { return x11::makeInputFeed(display); };
    return ports;
}

}  // namespace ostrel
