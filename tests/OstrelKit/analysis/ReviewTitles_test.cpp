// The title checks: timing and size, overlaps, the frame, the social bands,
// the safe area and the device, with their messages.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>

#include "OstrelKit/analysis/ReviewTitles.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;
using ::testing::HasSubstr;
using K = ReviewIssue::Kind;

namespace {

const BoxMeasure kTitleBox({0.2, 0.1});

std::vector<K> titleKinds(const std::vector<ReviewIssue>& issues) {
    std::vector<K> out;
    for (const auto& i : issues) out.push_back(i.kind);
    return out;
}

}  // namespace

TEST(ReviewTitles, BriefAndSmallTitles) {
    const Title hurried = titleAt("Swipe left to see every photo!", 1, 2);  // 30 characters: 2.5 s
    auto issues = Review::titleTiming({hurried}, 10, OutputAspect::portrait, kTitleBox);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::titleBrief);
    EXPECT_EQ(issues[0].message,
              "\u201CSwipe left to see every pho\u2026\u201D is on screen for 2.0 s; reading it takes about 2.5 s.");
    EXPECT_EQ(issues[0].start, 1);
    EXPECT_EQ(issues[0].end, 3);
    EXPECT_EQ(issues[0].aspect, OutputAspect::portrait);
    EXPECT_EQ(issues[0].target, (ReviewIssue::Target{ReviewIssue::Target::Kind::title, hurried.id}));

    // 23 characters need 2.03 s, 24 need 2.1 s.
    EXPECT_TRUE(Review::titleTiming({titleAt(std::string(23, 'a'), 1, 2)}, 10, OutputAspect::landscape, kTitleBox).empty());
    EXPECT_EQ(Review::titleTiming({titleAt(std::string(24, 'a'), 1, 2)}, 10, OutputAspect::landscape, kTitleBox).size(), 1u);
    // The visible length ends with the content.
    issues = Review::titleTiming({titleAt(std::string(24, 'a'), 9, 3)}, 10, OutputAspect::landscape, kTitleBox);
    EXPECT_THAT(issues[0].message, HasSubstr(" is on screen for 1.0 s;"));
    issues = Review::titleTiming({titleAt(std::string(150, 'a'), 0, 9.95)}, 20, OutputAspect::landscape, kTitleBox);
    EXPECT_THAT(issues[0].message, HasSubstr(" is on screen for 10 s;"));

    Title small = titleAt("Hi", 0, 3);
    small.size = 0.0405f;
    EXPECT_TRUE(Review::titleTiming({small}, 10, OutputAspect::landscape, kTitleBox).empty());
    small.size = 0.0404f;
    issues = Review::titleTiming({small}, 10, OutputAspect::landscape, kTitleBox);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].message, "\u201CHi\u201D is too small to read on a phone.");

    // Brief before small; no words, or a start at the content's end, no issues.
    small.duration = 0.5;
    EXPECT_EQ(titleKinds(Review::titleTiming({small}, 10, OutputAspect::landscape, kTitleBox)),
              (std::vector<K>{K::titleBrief, K::titleSmall}));
    EXPECT_TRUE(Review::titleTiming({titleAt(" \n", 0, 0.1), titleAt("Late", 10, 0.1)}, 10, OutputAspect::landscape,
                                    kTitleBox)
                    .empty());
}

TEST(ReviewTitles, OverlapsInTimeAndPlace) {
    const Title first = titleAt("First", 0, 3);
    Title second = titleAt("Second", 2.75, 3);  // 0.25 s together: fine
    EXPECT_TRUE(Review::titleTiming({second, first}, 10, OutputAspect::landscape, kTitleBox).empty());

    second.start = 2.7;
    auto issues = Review::titleTiming({second, first}, 10, OutputAspect::landscape, kTitleBox);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::titlesOverlap);
    EXPECT_EQ(issues[0].message, "\u201CFirst\u201D and \u201CSecond\u201D are on screen at the same time, in the same place.");
    EXPECT_EQ(issues[0].start, 2.7);
    EXPECT_EQ(issues[0].end, 3);
    EXPECT_EQ(issues[0].target->id, second.id);

    // Boxes that only share their outer 0.005 do not overlap.
    Title beside = second;
    beside.x = 0.5f + 0.195f;
    EXPECT_TRUE(Review::titleTiming({first, beside}, 10, OutputAspect::landscape, kTitleBox).empty());
    Title scene = second;
    scene.depth = LayerDepth::scene;
    EXPECT_TRUE(Review::titleTiming({first, scene}, 10, OutputAspect::landscape, kTitleBox).empty());
}

TEST(ReviewTitles, OffTheFrameOrNearItsEdge) {
    const Title wide = titleAt("Wide", 0, 3, 0.8f, 0.5f);
    // A box whose right edge lands on `edge`, or just inside it where doubles cannot hold it.
    const auto reaching = [&](double edge) {
        double w = 2 * (edge - double(wide.x));
        while (Review::bounds(wide, OutputAspect::landscape, BoxMeasure({w, 0.1})).x +
                   Review::bounds(wide, OutputAspect::landscape, BoxMeasure({w, 0.1})).width >
               edge)
            w = std::nextafter(w, 0.0);
        return BoxMeasure({w, 0.1});
    };
    auto issues = Review::titlePlacement({wide}, OutputAspect::landscape, 10, OutputAspect::landscape, {},
                                         reaching(1.004));
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::titleNearEdge);
    EXPECT_EQ(issues[0].message,
              "\u201CWide\u201D is close to the edge of the frame, where phones round the corners and crop.");

    const BoxMeasure past = reaching(1.0041);
    issues = Review::titlePlacement({wide}, OutputAspect::landscape, 10, OutputAspect::landscape, {}, past);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].message, "\u201CWide\u201D runs off the frame.");

    // Another shape than the canvas names itself first.
    issues = Review::titlePlacement({wide}, OutputAspect::square, 10, OutputAspect::landscape, {}, past);
    EXPECT_EQ(issues[0].message, "Exported in 1:1: \u201CWide\u201D runs off the frame.");
    EXPECT_EQ(issues[0].aspect, OutputAspect::square);
    issues = Review::titlePlacement({wide}, OutputAspect::appStore886, 10, OutputAspect::landscape, {}, past);
    EXPECT_EQ(issues[0].message, "Exported in the App Store shape: \u201CWide\u201D runs off the frame.");

    // Inside the safe area: nothing; in the scene, blank or after the end: not placed.
    const Title middle = titleAt("Middle", 0, 3);
    EXPECT_TRUE(Review::titlePlacement({middle}, OutputAspect::landscape, 10, std::nullopt, {}, kTitleBox).empty());
    Title scene = wide;
    scene.depth = LayerDepth::scene;
    EXPECT_TRUE(Review::titlePlacement({scene, titleAt(" ", 0, 1), titleAt("Late", 10, 1)}, OutputAspect::landscape,
                                       10, std::nullopt, {}, past)
                    .empty());
}

TEST(ReviewTitles, SocialBandsOfNineBySixteen) {
    const Title top = titleAt("Top", 0, 3, 0.5f, 0.145f);       // 0.095 ... 0.195
    const Title bottom = titleAt("Bottom", 0, 3, 0.5f, 0.76f);  // 0.71 ... 0.81
    const auto issues =
        Review::titlePlacement({top, bottom}, OutputAspect::portrait, 10, OutputAspect::landscape, {}, kTitleBox);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].kind, K::titleCovered);
    EXPECT_EQ(issues[0].message,
              "Exported in 9:16: Reels, TikTok and Shorts draw their own interface over the top of a 9:16 video; "
              "part of \u201CTop\u201D is under it.");
    EXPECT_EQ(issues[1].message,
              "Exported in 9:16: Reels, TikTok and Shorts put captions and buttons over the bottom of a 9:16 video; "
              "part of \u201CBottom\u201D is under them.");
    EXPECT_TRUE(Review::titlePlacement({top, bottom}, OutputAspect::landscape, 10, OutputAspect::landscape, {},
                                       kTitleBox)
                    .empty());
    const Title clear = titleAt("Clear", 0, 3, 0.5f, 0.5f);
    EXPECT_TRUE(Review::titlePlacement({clear}, OutputAspect::portrait, 10, OutputAspect::portrait, {}, kTitleBox).empty());
}

TEST(ReviewTitles, OnTheDeviceAndTurnedAway) {
    const Rect body{0.4, 0.2, 0.4, 0.6};
    const Rect elsewhere{0.9, 0.9, 0.05, 0.05};
    std::vector<DeviceSample> covering;
    for (int i = 0; i < 4; ++i) covering.push_back(DeviceSample(0.5 * i, elsewhere, body));

    Title front = titleAt("Over", 0, 2, 0.6f, 0.5f);
    Title pill = front;
    pill.background = TitleBackground::pill;
    Title behind = pill;
    behind.depth = LayerDepth::back;
    auto issues = Review::titlePlacement({front, pill, behind}, OutputAspect::landscape, 10, OutputAspect::landscape,
                                         covering, kTitleBox);
    ASSERT_EQ(titleKinds(issues), (std::vector<K>{K::titleOnDevice, K::titleOnDevice}));
    EXPECT_EQ(issues[0].message, "\u201COver\u201D sits across the edge of the device.");
    EXPECT_EQ(issues[1].message, "The device hides part of \u201COver\u201D, which is behind it.");
    EXPECT_EQ(issues[1].target->id, behind.id);

    // Beside a device whose screen turns to the right, away from a title on its left.
    const std::vector<Point> turnedRight{{0.45, 0.25}, {0.75, 0.3}, {0.75, 0.7}, {0.45, 0.75}};
    const std::vector<Point> outline{{0.4, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.4, 0.8}};
    const std::vector<DeviceSample> away{DeviceSample(0, turnedRight, outline), DeviceSample(1, turnedRight, outline)};
    const Title beside = titleAt("Beside", 0, 2, 0.2f, 0.5f);
    issues = Review::titlePlacement({beside}, OutputAspect::landscape, 10, OutputAspect::square, away, kTitleBox);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::deviceTurnedAway);
    EXPECT_EQ(issues[0].message, "Exported in 16:9: The device is turned away from \u201CBeside\u201D, beside it.");

    // Order per title: the frame, the device, then the turn.
    Title everything = beside;
    everything.x = 0.05f;  // runs off the left edge
    everything.depth = LayerDepth::back;
    std::vector<DeviceSample> both = away;
    for (auto& s : both) s.body = {{-0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {-0.2, 0.8}};
    both = {DeviceSample(0, turnedRight, both[0].body), DeviceSample(1, turnedRight, outline)};
    issues = Review::titlePlacement({everything}, OutputAspect::landscape, 10, std::nullopt, both, kTitleBox);
    EXPECT_EQ(titleKinds(issues), (std::vector<K>{K::titleOffFrame, K::titleOnDevice, K::deviceTurnedAway}));
}
