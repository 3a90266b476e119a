// The callout views' rules: "Starts" on the output clock held inside the
// video, "Length" and its range, where a row click seeks, and the menus.
#include <gtest/gtest.h>

#include "NimbaloApp/inspector/features/CalloutRules.h"

namespace nimbalo {
namespace {

using ostrel::Callout;
namespace callrules = calloutrules;

TEST(CalloutRules, StartsCountsTheOpeningCardAndStaysInsideTheVideo) {
    EXPECT_DOUBLE_EQ(callrules::lead(ostrel::CardTiming(10, 2.0)), 1.5);
    EXPECT_DOUBLE_EQ(callrules::lead(ostrel::CardTiming(10, 0.3)), 0);
    EXPECT_DOUBLE_EQ(callrules::lead(ostrel::CardTiming(10, 0)), 0);
    Callout c;
    c.start = 0;
    auto starts = callrules::starts(Binding<Callout>::variable(c), 1.5, 10);
    EXPECT_FLOAT_EQ(starts.get(), 1.5f);
    starts.set(1.0f);
    EXPECT_DOUBLE_EQ(c.start, 0);
    starts.set(callrules::startsRange(1.5, 10).upper);
    EXPECT_NEAR(c.start, 9.7, 1e-6);
    EXPECT_EQ(callrules::startsRange(0, 0.1), (ValueRange{0, 0.3f}));
}

TEST(CalloutRules, LengthRunsToFifteenSecondsAtMostAndNeverBelowAShortCallout) {
    EXPECT_EQ(callrules::lengthRange(40), (ValueRange{0.3f, 15}));
    EXPECT_EQ(callrules::lengthRange(0.5), (ValueRange{0.3f, 0.6f}));
    EXPECT_EQ(callrules::lengthRange(10), (ValueRange{0.3f, 10}));
    Callout c;
    callrules::duration(Binding<Callout>::variable(c)).set(0.1f);
    EXPECT_DOUBLE_EQ(c.duration, 0.3);
}

TEST(CalloutRules, ARowClickSeeksToTheMiddleAtMostASecondIn) {
    Callout c;
    c.start = 4;
    c.duration = 3;
    EXPECT_DOUBLE_EQ(callrules::seekTime(c, 2), 7);
    c.duration = 1;
    EXPECT_DOUBLE_EQ(callrules::seekTime(c, 2), 6.5);
}

TEST(CalloutRules, MenusAndWords) {
    std::vector<std::string> sides;
    for (const auto& s : callrules::sides()) sides.push_back(s.title);
    EXPECT_EQ(sides, (std::vector<std::string>{"Auto", "Left", "Right", "Above", "Below"}));
    EXPECT_EQ(callrules::styles()[1].value, ostrel::CalloutStyle::outline);
    EXPECT_FALSE(callrules::labelEditable(ostrel::CalloutStyle::outline));
    EXPECT_TRUE(callrules::labelEditable(ostrel::CalloutStyle::spotlight));
    EXPECT_EQ(callrules::labelAllTitle(false), "Label Every Tap");
    EXPECT_EQ(callrules::labelAllTitle(true), "Label Every Tap Again");
    EXPECT_FALSE(callrules::offersRemoveAll(1));
    EXPECT_TRUE(callrules::offersRemoveAll(2));
    Callout c;
    c.text = "Save";
    EXPECT_EQ(callrules::deleteName(c), "Delete callout Save");
}

}  // namespace
}  // namespace nimbalo
