// A clip's chip and cell words: length text, shrinking candidates, names
// and the spoken label.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/ClipChipLayout.h"

namespace nimbalo {
namespace clip_chip_layout_test {

TEST(ClipChipLayout, LengthsUnderAMinuteInSecondsElseAsATime) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case c : {Case{4.5, "4.5s"}, Case{59.94, "59.9s"}, Case{60, "1:00.00"}, Case{75, "1:15.00"},
                         Case{65.2, "1:05.20"}})
        EXPECT_EQ(clipchip::lengthText(c.seconds), c.text) << c.seconds;
}

TEST(ClipChipLayout, ANarrowChipDropsTheNameThenTheLengthThenEverything) {
    const auto pills = clipchip::candidates(std::string("Take 3"));
    EXPECT_EQ(pills[0], (clipchip::Pill{std::string("Take 3"), true}));
    EXPECT_EQ(pills[1], (clipchip::Pill{std::nullopt, true}));
    EXPECT_EQ(pills[2], (clipchip::Pill{std::nullopt, false}));
    const std::array<double, 3> widths{120, 50, 20};
    EXPECT_EQ(clipchip::fitting(widths, 200), 0);
    EXPECT_EQ(clipchip::fitting(widths, 119), 1);
    EXPECT_EQ(clipchip::fitting(widths, 49), 2);
    EXPECT_EQ(clipchip::fitting(widths, 19), 3);
}

TEST(ClipChipLayout, NamesAndTheSpokenLabel) {
    const std::optional<std::filesystem::path> file("/clips/Take 3.mov");
    EXPECT_EQ(clipchip::cellName(1, std::string("Intro"), true, file), "Intro");
    EXPECT_EQ(clipchip::cellName(1, std::nullopt, true, file), "Clip 2");
    EXPECT_EQ(clipchip::cellName(0, std::nullopt, false, file), "Take 3");
    EXPECT_EQ(clipchip::cellName(0, std::nullopt, false, std::nullopt), std::nullopt);
    EXPECT_EQ(clipchip::spokenLabel(1, std::nullopt, std::string("2\u00d7")), "Clip 2, 2\u00d7");
    EXPECT_EQ(clipchip::spokenLabel(0, std::string("Take 3"), std::nullopt), "Clip 1, Take 3");
    EXPECT_EQ(std::string(clipchip::lookOf(ostrel::TransitionKind::flip).title), "Flip");
    EXPECT_EQ(std::string(clipchip::lookOf(ostrel::TransitionKind::push).title), "Push Through");
    EXPECT_EQ(clipchip::transitionLooks().size(), 5u);
}

}  // namespace clip_chip_layout_test
}  // namespace nimbalo
