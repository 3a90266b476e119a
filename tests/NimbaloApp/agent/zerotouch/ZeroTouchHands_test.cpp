#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ZeroTouchRig.h"

namespace zero_touch_hands_test {

using namespace zerotouch_rig;
using nimbalo::ZeroTouchTake;
using ostrel::SimulatorGesture;

TEST(ZeroTouchHands, NotedTouchesBecomeKnownControlsAndTouchNotes) {
    const Element unlabelled = element("", 0.2, 0.4, kButton, 0.2, 0.1);
    const SimulatorGesture scroll = SimulatorGesture::swipe(0.5, 0.72, 0.5, 0.36, 0.7, false);
    const size_t tapPoints = SimulatorGesture::tap(0.3, 0.45).path().size();
    const size_t scrollPoints = scroll.path().size();
    const struct {
        const char* what;
        bool stroke;
        bool noted;
        bool simulatorRecording;
        size_t controls;
        std::vector<std::string> notes;
    } cases[] = {
        {"noted tap", false, true, true, 1, {std::to_string(tapPoints) + " points inner"}},
        {"unnoted tap while recording", false, false, true, 0, {}},
        {"noted stroke", true, true, true, 0, {std::to_string(scrollPoints) + " points inner"}},
        {"noted tap, a window recording", false, true, false, 1, {}},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.recording = c.simulatorRecording;
        rig.take->state.screen.inner = true;
        const auto ended =
            c.stroke ? rig.run(rig.take->stroke(scroll, c.noted)) : rig.run(rig.take->tap(unlabelled, c.noted));
        EXPECT_TRUE(ended.value) << c.what << ": " << ended.error;
        EXPECT_EQ(rig.log,
                  (std::vector<std::string>{c.stroke ? "swipe 0.5 0.72 0.5 0.36 0.7 inner" : "tap 0.3 0.45 inner"}))
            << c.what;
        EXPECT_EQ(rig.notes, c.notes) << c.what;
        ASSERT_EQ(rig.take->state.knownControls.size(), c.controls) << c.what;
        if (c.controls) {
            const ostrel::KnownControl& known = rig.take->state.knownControls.front();
            EXPECT_EQ(known, (ostrel::KnownControl{unlabelled.center(), unlabelled.frame, std::nullopt})) << c.what;
        }
    }
}

TEST(ZeroTouchHands, AGestureThatFailsIsAFailedRefusal) {
    Rig rig;
    rig.recording = true;
    rig.hands.failing = {0};
    const auto ended = rig.run(rig.take->tap(element("Start", 0.2, 0.4), true));
    EXPECT_EQ(ended.error, "FAILED The touch didn't reach iPhone 15.");
    EXPECT_EQ(rig.take->state.knownControls.size(), 1u) << "the control stays";
    EXPECT_TRUE(rig.notes.empty());
}

TEST(ZeroTouchHands, TheBackButtonIsTheFirstButtonInTheTopLeftCorner) {
    const Element first = element("Back", 0.05, 0.06), second = element("Close", 0.1, 0.1);
    const struct {
        const char* what;
        std::vector<Element> elements;
        std::optional<Element> back;
    } cases[] = {
        {"too far right", {element("Back", 0.25, 0.06)}, std::nullopt},
        {"too low", {element("Back", 0.05, 0.15)}, std::nullopt},
        {"the first of two", {first, second}, first},
        {"a text in the corner", {element("Back", 0.05, 0.06, 64)}, std::nullopt},
        {"a link in the corner", {element("Back", 0.05, 0.06, 2)}, std::nullopt},
        {"a link that is a button", {element("", 0.05, 0.06, 3)}, element("", 0.05, 0.06, 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(ZeroTouchTake::backButton(screen(Rig::app, c.elements)), c.back) << c.what;
}

}  // namespace zero_touch_hands_test
