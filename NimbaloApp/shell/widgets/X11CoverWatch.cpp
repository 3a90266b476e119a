#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <utility>

#include "NimbaloApp/shell/CoverWatch.h"

// Xlib last, and this file built on its own: its macros would rename our types.
#include <X11/Xlib.h>

namespace nimbalo {

namespace {

int selectError = 0;

int noteSelectError(Display*, XErrorEvent* e) {
    selectError = e->error_code;
    return 0;
}

class X11CoverWatch final : public CoverWatch {
public:
    X11CoverWatch(Display* display, Window window, CoverChanged changed)
        : display_(display), window_(window), changed_(std::move(changed)) {
        notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });
    }
    ~X11CoverWatch() override {
        notifier_.reset();
        XCloseDisplay(display_);
    }
    X11CoverWatch(const X11CoverWatch&) = delete;
    X11CoverWatch& operator=(const X11CoverWatch&) = delete;

private:
    Display* display_;
    Window window_;
    CoverChanged changed_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool covered_ = false;

    // Everything the server sent, including what a request read ahead.
    void drain() {
        while (XPending(display_) > 0) {
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type != VisibilityNotify || e.xvisibility.window != window_) continue;
            const bool covered = e.xvisibility.state == VisibilityFullyObscured;
            if (covered == covered_) continue;
            covered_ = covered;
            if (changed_) changed_(covered);
        }
    }
};

}  // namespace

std::unique_ptr<CoverWatch> watchX11Window(quintptr window, CoverChanged changed) {
    if (window == 0) return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    // Another client's window: a window already gone answers with an error,
    // which must not end the process.
    selectError = 0;
    XErrorHandler previous = XSetErrorHandler(noteSelectError);
    XSelectInput(display, Window(window), VisibilityChangeMask);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (selectError != 0) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11CoverWatch>(display, Window(window), std::move(changed));
}

std::unique_ptr<CoverWatch> watchX11Covering(QWidget& window, CoverChanged changed) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    return watchX11Window(quintptr(window.winId()), std::move(changed));
}

}  // namespace nimbalo
