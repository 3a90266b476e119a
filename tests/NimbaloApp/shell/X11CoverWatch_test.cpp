// Whether a window is wholly covered, against a real X server: a window laid
// over all of it covers it, one over part of it or one taken away does not;
// no display or a window already gone watches nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <vector>

#include "NimbaloApp/shell/CoverWatch.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/PrivateXServer.h"

// Xlib last: its macros would rename the types above.
#include <X11/Xlib.h>

namespace nimbalo {
namespace {

TEST(X11CoverWatch, NoDisplayOrNoWindowWatchesNothing) {
    ensureApplication<QCoreApplication>();
    {
        const fakes::DisplayVariable unanswered(":59999");
        EXPECT_EQ(watchX11Window(0x400001, [](bool) {}), nullptr);
    }
    fakes::PrivateXServer server;
    const auto display = server.start();
    if (!display) GTEST_SKIP() << "Xvfb is not installed";
    const fakes::DisplayVariable shown(*display);
    EXPECT_EQ(watchX11Window(0, [](bool) {}), nullptr);
    // A window id no client made: the server's error is heard, not fatal.
    EXPECT_EQ(watchX11Window(0x7fffff, [](bool) {}), nullptr);
}

TEST(X11CoverWatch, AWindowLaidOverAllOfItCoversIt) {
    ensureApplication<QCoreApplication>();
    fakes::PrivateXServer server;
    const auto display = server.start(QStringLiteral("400x300x24"));
    if (!display) GTEST_SKIP() << "Xvfb is not installed";
    const fakes::DisplayVariable shown(*display);
    Display* client = XOpenDisplay(display->c_str());
    ASSERT_TRUE(client);
    const Window root = DefaultRootWindow(client);
    auto make = [&](int x, int y, unsigned w, unsigned h) {
        const Window made = XCreateSimpleWindow(client, root, x, y, w, h, 0, 0, 0);
        XMapWindow(client, made);
        XSync(client, False);
        return made;
    };
    const Window watched = make(40, 40, 120, 100);
    std::vector<bool> heard;
    const auto watch = watchX11Window(quintptr(watched), [&](bool covered) { heard.push_back(covered); });
    ASSERT_NE(watch, nullptr);
    auto hears = [&](size_t n) { return fakes::pumpUntil([&] { return heard.size() >= n; }, std::chrono::seconds(30)); };

    const Window cover = make(20, 20, 200, 160);
    ASSERT_TRUE(hears(1));
    EXPECT_EQ(heard.back(), true);
    // Moved off part of it: some of the window shows.
    XMoveWindow(client, cover, 100, 20);
    XSync(client, False);
    ASSERT_TRUE(hears(2));
    EXPECT_EQ(heard.back(), false);
    XMoveWindow(client, cover, 0, 0);
    XSync(client, False);
    ASSERT_TRUE(hears(3));
    EXPECT_EQ(heard.back(), true);
    XUnmapWindow(client, cover);
    XSync(client, False);
    ASSERT_TRUE(hears(4));
    EXPECT_EQ(heard.back(), false);
    // Nothing more than each change.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
    XCloseDisplay(client);
}

}  // namespace
}  // namespace nimbalo
