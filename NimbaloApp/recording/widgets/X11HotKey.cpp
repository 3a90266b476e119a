#include "NimbaloApp/recording/widgets/X11HotKey.h"

#include <QSocketNotifier>
#include <utility>

// Xlib last, and this file built on its own: its macros would rename our types.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace nimbalo {

namespace {

int hotKeyGrabError = 0;

int noteGrabError(Display*, XErrorEvent* e) {
    hotKeyGrabError = e->error_code;
    return 0;
}

// Caps Lock and Num Lock must not keep the key from working.
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
constexpr unsigned kModifiers = ControlMask | ShiftMask;

}  // namespace

struct X11HotKey::Connection {
    Display* display = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> pressed;
    KeyCode key = 0;
    bool grabbed = false;
    bool down = false;

    ~Connection() {
        notifier.reset();
        if (display) XCloseDisplay(display);
    }

    // Everything the server sent, including what an earlier request read ahead.
    void drain() {
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == KeyRelease && e.xkey.keycode == key) down = false;
            if (e.type != KeyPress || e.xkey.keycode != key || down) continue;
            down = true;  // held keys repeat; one press stops one take
            if (pressed) pressed();
        }
    }
};

X11HotKey::X11HotKey() = default;

X11HotKey::~X11HotKey() {
    unregisterKey();
}

int X11HotKey::installHandler(std::function<void()> pressed) {
    if (c_) return c_->notifier ? 0 : kNoHandler;
    auto c = std::make_unique<Connection>();
    c->display = XOpenDisplay(nullptr);
    if (!c->display) return kNoDisplay;
    c->key = XKeysymToKeycode(c->display, XK_2);
    // Repeats then come as presses alone, so a held key is seen as one.
    XkbSetDetectableAutoRepeat(c->display, True, nullptr);
    c->pressed = std::move(pressed);
    c->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(c->display), QSocketNotifier::Read);
    Connection* raw = c.get();
    QObject::connect(c->notifier.get(), &QSocketNotifier::activated, c->notifier.get(), [raw] { raw->drain(); });
    c_ = std::move(c);
    return 0;
}

int X11HotKey::registerKey() {
    if (!c_ || !c_->notifier) return kNoHandler;
    if (c_->grabbed) return 0;
    if (c_->key == 0) return kNoKey;
    Display* d = c_->display;
    const Window root = DefaultRootWindow(d);
    hotKeyGrabError = 0;
    XErrorHandler previous = XSetErrorHandler(noteGrabError);
    for (const unsigned lock : kLockVariants)
        XGrabKey(d, c_->key, kModifiers | lock, root, False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    const int status = hotKeyGrabError;
    if (status != 0) {
        // Another client holds it: let go of the variants we did get.
        for (const unsigned lock : kLockVariants) XUngrabKey(d, c_->key, kModifiers | lock, root);
        XSync(d, False);
    }
    XSetErrorHandler(previous);
    c_->grabbed = status == 0;
    c_->drain();
    return status;
}

void X11HotKey::unregisterKey() {
    if (!c_ || !c_->grabbed) return;
    Display* d = c_->display;
    for (const unsigned lock : kLockVariants) XUngrabKey(d, c_->key, kModifiers | lock, DefaultRootWindow(d));
    // Waits for the server, so the key is free for others once this returns.
    XSync(d, False);
    c_->grabbed = false;
    c_->down = false;
}

}  // namespace nimbalo
