// The callout views' rules: "Starts" on the output clock held inside the
// video, "Length" and its range, where a row click seeks, and the menus.
#include <gtest/gtest.h>

#include "NimbaloApp/inspector/features/CalloutRules.h"

namespace nimbalo {
namespace {

using ostrel::Callout;
namespace rules = calloutrules;

TEST(CalloutRules, StartsCountsTheOpeningCardAndStaysInsideTheVideo) {
    EXPECT_DOUBLE_EQ(rules::lead(ostrel::CardTiming(10, 2.0)), 1.5);
    EXPECT_DOUBLE_EQ(rules::lead(ostrel::CardTiming(10, 0.3)), 0);
    EXPECT_DOUBLE_EQ(rules::lead(ostrel::CardTiming(10, 0)), 0);
    Callout c;
    c.start = 0;
    auto starts = rules::starts(Binding<Callout>::variable(c), 1.5, 10);
    EXPECT_FLOAT_EQ(starts.get(), 1.5f);
    starts.set(1.0f);
    EXPECT_DOUBLE_EQ(c.start, 0);
    starts.set(rules::startsRange(1.5, 10).upper);
    EXPECT_NEAR(c.start, 9.7, 1e-6);
    EXPECT_EQ(rules::startsRange(0, 0.1), (ValueRange{0, 0.3f}));
}

TEST(CalloutRules, LengthRunsToFifteenSecondsAtMostAndNeverBelowAShortCallout) {
    EXPECT_EQ(rules::lengthRange(40), (ValueRange{0.3f, 15}));
    EXPECT_EQ(rules::lengthRange(0.5), (ValueRange{0.3f, 0.6f}));
    EXPECT_EQ(rules::lengthRange(10), (ValueRange{0.3f, 10}));
    Callout c;
    rules::duration(Binding<Callout>::variable(c)).set(0.1f);
    EXPECT_DOUBLE_EQ(c.duration, 0.3);
}

TEST(CalloutRules, ARowClickSeeksToTheMiddleAtMostASecondIn) {
    Callout c;
    c.start = 4;
    c.duration = 3;
    EXPECT_DOUBLE_EQ(rules::seekTime(c, 2), 7);
    c.duration = 1;
    EXPECT_DOUBLE_EQ(rules::seekTime(c, 2), 6.5);
}

TEST(CalloutRules, MenusAndWords) {
    std::vector<std::string> sides;
    for (const auto& s : rules::sides()) sides.push_back(s.title);
    EXPECT_EQ(sides, (std::vector<std::string>{"Auto", "Left", "Right", "Above", "Below"}));
    EXPECT_EQ(rules::styles()[1].value, ostrel::CalloutStyle::outline);
    EXPECT_FALSE(rules::labelEditable(ostrel::CalloutStyle::outline));
    EXPECT_TRUE(rules::labelEditable(ostrel::CalloutStyle::spotlight));
    EXPECT_EQ(rules::labelAllTitle(false), "Label Every Tap");
    EXPECT_EQ(rules::labelAllTitle(true), "Label Every Tap Again");
    EXPECT_FALSE(rules::offersRemoveAll(1));
    EXPECT_TRUE(rules::offersRemoveAll(2));
    Callout c;
    c.text = "Save";
    EXPECT_EQ(rules::deleteName(c), "Delete callout Save");
}

}  // namespace
}  // namespace nimbalo
