// The stop key against a real X server: without one nothing is installed and
// no key is grabbed that no handler would hear; with one the key is held by
// one client at a time and let go again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <string>

#include "NimbaloApp/recording/widgets/X11HotKey.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/PrivateXServer.h"

// Xlib last: its macros would rename the types above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace nimbalo {
namespace {

using fakes::DisplayVariable;
using HotKeyXServer = fakes::PrivateXServer;

TEST(X11HotKey, NoDisplayNoHandlerNoKey) {
    const DisplayVariable unanswered(":59999");
    X11HotKey key;
    EXPECT_EQ(key.registerKey(), X11HotKey::kNoHandler);
    EXPECT_EQ(key.installHandler([] {}), X11HotKey::kNoDisplay);
    EXPECT_EQ(key.registerKey(), X11HotKey::kNoHandler);
    key.unregisterKey();
}

TEST(X11HotKey, OneClientHoldsTheKeyAtATime) {
    ensureApplication<QCoreApplication>();
    HotKeyXServer server;
    const auto display = server.start();
    if (!display) GTEST_SKIP() << "Xvfb is not installed";
    const DisplayVariable shown(*display);
    X11HotKey first, second;
    ASSERT_EQ(first.installHandler([] {}), 0);
    ASSERT_EQ(second.installHandler([] {}), 0);
    EXPECT_EQ(first.registerKey(), 0);
    EXPECT_EQ(second.registerKey(), 10);  // BadAccess: the first holds it
    first.unregisterKey();
    EXPECT_EQ(second.registerKey(), 0);
    EXPECT_EQ(first.registerKey(), 10);
}

TEST(X11HotKey, CtrlShift2ReachesTheHandlerOncePerPress) {
    ensureApplication<QCoreApplication>();
    HotKeyXServer server;
    const auto display = server.start();
    if (!display) GTEST_SKIP() << "Xvfb is not installed";
    const DisplayVariable shown(*display);
    int presses = 0;
    X11HotKey key;
    ASSERT_EQ(key.installHandler([&] { ++presses; }), 0);
    ASSERT_EQ(key.registerKey(), 0);

    Display* typist = XOpenDisplay(display->c_str());
    ASSERT_TRUE(typist);
    const KeyCode control = XKeysymToKeycode(typist, XK_Control_L);
    const KeyCode shift = XKeysymToKeycode(typist, XK_Shift_L);
    const KeyCode two = XKeysymToKeycode(typist, XK_2);
    auto type = [&](std::initializer_list<std::pair<KeyCode, bool>> keys) {
        for (const auto& [code, down] : keys) XTestFakeKeyEvent(typist, code, down, CurrentTime);
        XSync(typist, False);
    };
    // Ctrl+2 alone is not the key; Ctrl+Shift+2 held down is one press.
    type({{control, true}, {two, true}, {two, false}});
    type({{shift, true}, {two, true}, {two, true}, {two, true}, {two, false}});
    ASSERT_TRUE(fakes::pumpUntil([&] { return presses >= 1; }, std::chrono::seconds(120)));
    // Pressed again after its release it counts again; events come in order,
    // so a repeat above would have been counted by now.
    type({{two, true}, {two, false}, {shift, false}, {control, false}});
    ASSERT_TRUE(fakes::pumpUntil([&] { return presses >= 2; }, std::chrono::seconds(120)));
    EXPECT_EQ(presses, 2);
    XCloseDisplay(typist);
}

}  // namespace
}  // namespace nimbalo
