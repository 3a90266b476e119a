// The pause-trimming controls without widgets: the popover's texts in its
// three states, the kept length the open popover previews, and the marks.
#include <gtest/gtest.h>

#include <filesystem>

#include "../editing/EditingRig.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/PauseTrim.h"

namespace nimbalo {
namespace pause_trim_test {

using ostrel::Pause;
using namespace pausetrim;

TEST(PauseTrimTexts, CountsLengthsAndPlurals) {
    EXPECT_EQ(foundText(1), "Found 1 pause where the screen sits still. They're highlighted in the timeline.");
    EXPECT_EQ(foundText(3), "Found 3 pauses where the screen sits still. They're highlighted in the timeline.");
    EXPECT_EQ(trimTitle(1), "Trim 1 Pause");
    EXPECT_EQ(trimTitle(3), "Trim 3 Pauses");
    EXPECT_EQ(lengthLine(42.5, 35.1), "0:42.50 → 0:35.10  ·  7.4 s shorter");
    const auto choices = keepChoices();
    ASSERT_EQ(choices.size(), 3U);
    EXPECT_EQ(choices[0].title, "0.3 s");
    EXPECT_EQ(choices[2].title, "1 s");
    EXPECT_EQ(choices[2].seconds, 1.0);
}

TEST(PauseTrimPopover, SearchingThenFoundThenNothingAtALongerKeep) {
    test::EditingRig rig;
    rig.idle.hold = true;
    rig.idle.result = std::vector<Pause>{{10, 11.05}};
    Button button(rig.f().timing, nullptr);
    EXPECT_EQ(popover(rig.f().timing, 30, 0.6).stage, Stage::searching);
    button.open();
    EXPECT_EQ(rig.idle.searches, 1);
    EXPECT_EQ(popover(rig.f().timing, 30, 0.6).stage, Stage::searching);
    rig.idle.answer();
    rig.clock.turn();
    const auto found = popover(rig.f().timing, 30, 0.6);
    EXPECT_EQ(found.stage, Stage::found);
    EXPECT_EQ(found.count, 1);
    EXPECT_EQ(found.trim, "Trim 1 Pause");
    // A pause of 1.05 s has nothing to cut when each keeps 1 s.
    EXPECT_EQ(popover(rig.f().timing, 30, 1.0).stage, Stage::nothing);
    // Known pauses are not searched again.
    button.close();
    button.open();
    EXPECT_EQ(rig.idle.searches, 1);
}

TEST(PauseTrimPopover, AFailedSearchShowsNothingToTrim) {
    test::EditingRig rig;
    rig.idle.result = std::nullopt;
    Button button(rig.f().timing, nullptr);
    button.open();
    rig.clock.turn();
    EXPECT_EQ(popover(rig.f().timing, 30, 0.6).stage, Stage::nothing);
}

TEST(PauseTrimButton, ThePreviewKeepFollowsTheOpenPopoverOnlyAndClosingClearsIt) {
    test::EditingRig rig;
    rig.f().timing.setPauses(std::vector<Pause>{{10, 15}});
    const auto file = std::filesystem::temp_directory_path() / "pause-trim-test-defaults.json";
    std::filesystem::remove(file);
    Defaults defaults(file);
    Button button(rig.f().timing, &defaults);
    EXPECT_EQ(button.keep(), 0.6);
    button.setKeep(1.0);  // closed: stored, not previewed
    EXPECT_FALSE(rig.f().timing.pausePreviewKeep());
    button.open();
    EXPECT_EQ(rig.f().timing.pausePreviewKeep(), 1.0);
    button.setKeep(0.3);
    EXPECT_EQ(rig.f().timing.pausePreviewKeep(), 0.3);
    EXPECT_EQ(Button(rig.f().timing, &defaults).keep(), 0.3);  // one setting for every window
    button.close();
    EXPECT_FALSE(rig.f().timing.pausePreviewKeep());
    button.open();
    button.trim();
    EXPECT_FALSE(button.showing());
    EXPECT_FALSE(rig.f().timing.pausePreviewKeep());
    EXPECT_EQ(rig.cut().segments.size(), 2U);
    std::filesystem::remove(file);
}

TEST(PauseTrimMarks, OnlyWhilePreviewingAndNeverUnderTwoPoints) {
    test::EditingRig rig;
    rig.f().timing.setPauses(std::vector<Pause>{{10, 15}, {20, 20.75}});
    const auto x = [](double t) { return t * 2; };
    EXPECT_TRUE(marks(rig.f().timing, x).empty());
    rig.f().timing.setPausePreviewKeep(0.6);
    const auto shown = marks(rig.f().timing, x);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_NEAR(shown[0].x, 20.72, 1e-6);
    EXPECT_NEAR(shown[0].width, (14.759 - 10.36) * 2, 1e-6);
    // The short cut maps under 2 points: drawn 2 wide.
    EXPECT_EQ(shown[1].width, 2.0);
}

}  // namespace pause_trim_test
}  // namespace nimbalo
