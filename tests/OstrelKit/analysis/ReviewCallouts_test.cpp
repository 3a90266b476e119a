// Callouts too brief, staying past a tap, over a title or on the device, and
// their repair.
#include <gtest/gtest.h>

#include "OstrelKit/analysis/ReviewCallouts.h"
#include "ReviewFixtures.h"

using namespace ostrel;
using namespace reviewfix;
using K = ReviewIssue::Kind;

namespace {

// The screen stands at 0.4 ... 0.6 across and 0.2 ... 0.8 down.
const Rect kScreen{0.4, 0.2, 0.2, 0.6};

// Labels 0.1 x 0.05 just beside the screen on the callout's side.
Review::LabelRect sideLabels() {
    return [](const Callout& c, Size, const std::vector<Point>& corners, const Rect&,
              double screenAspect) -> std::optional<Rect> {
        if (!c.hasLabel() || corners.size() != 4) return std::nullopt;
        const double x0 = corners[0].x, x1 = corners[1].x, y0 = corners[0].y, y1 = corners[2].y;
        const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = 0.1, h = 0.05;
        switch (c.resolvedSide(float(screenAspect))) {
            case CalloutSide::left: return Rect{x0 - w - 0.01, cy - h / 2, w, h};
            case CalloutSide::right: return Rect{x1 + 0.01, cy - h / 2, w, h};
            case CalloutSide::above: return Rect{cx - w / 2, y0 - h - 0.01, w, h};
            default: return Rect{cx - w / 2, y1 + 0.01, w, h};
        }
    };
}

Review::Measures calloutMeasures() {
    Review::Measures m = boxMeasures({0.1, 0.05});
    m.labelRect = sideLabels();
    return m;
}

std::vector<DeviceSample> samplesEvery(double from, double to, const Rect& body = kScreen) {
    std::vector<DeviceSample> out;
    for (double t = from; t <= to + 1e-9; t += 0.25) out.push_back(DeviceSample(t, kScreen, body));
    return out;
}

ReviewInput inputWith(std::vector<Callout> callouts, std::vector<Title> titles = {},
                      OutputAspect aspect = OutputAspect::landscape) {
    ReviewInput in(aspect, CardTiming{30});
    in.callouts = std::move(callouts);
    in.titles = std::move(titles);
    in.device[aspect] = samplesEvery(0, 30);
    return in;
}

}  // namespace

TEST(ReviewCallouts, BriefCallouts) {
    auto issues = Review::calloutTiming({calloutAt("Tap here", 1, 0.2)}, {}, 10, OutputAspect::landscape);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::calloutBrief);
    EXPECT_EQ(issues[0].message, "The callout \u201CTap here\u201D is up for 0.0 s, too short to read.");
    EXPECT_EQ(issues[0].start, 1);
    EXPECT_NEAR(issues[0].end, 1.2, 1e-12);
    // Reading 1.2 s: a visible 1.15 s passes, 1.1 s does not.
    EXPECT_TRUE(Review::calloutTiming({calloutAt("Tap here", 1, 1.45)}, {}, 10, OutputAspect::landscape).empty());
    EXPECT_EQ(Review::calloutTiming({calloutAt("Tap here", 1, 1.4)}, {}, 10, OutputAspect::landscape).size(), 1u);
    issues = Review::calloutTiming({calloutAt(std::string(160, 'a'), 0, 10.3)}, {}, 20, OutputAspect::landscape);
    EXPECT_NE(issues[0].message.find("is up for 10 s,"), std::string::npos);
    // Outlines have no label to read; a callout at the content's end is not checked.
    EXPECT_TRUE(Review::calloutTiming({calloutAt("Tap here", 1, 0.2, CalloutStyle::outline), calloutAt("Tap", 10, 0.2)},
                                      {}, 10, OutputAspect::landscape)
                    .empty());
}

TEST(ReviewCallouts, CalloutsStayingPastATap) {
    const Callout outline = calloutAt("Ignored", 1, 4, CalloutStyle::outline);
    auto issues = Review::calloutTiming({outline}, {4, 2.5}, 10, OutputAspect::square);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::calloutAfterTap);
    EXPECT_EQ(issues[0].message,
              "The callout stays 2.5 s after its tap; the screen usually changes on a tap, so it would ring what comes "
              "next.");
    EXPECT_EQ(issues[0].start, 2.5);
    EXPECT_EQ(issues[0].end, 5);
    EXPECT_EQ(issues[0].aspect, OutputAspect::square);
    EXPECT_EQ(issues[0].target, (ReviewIssue::Target{ReviewIssue::Target::Kind::callout, outline.id}));
    // Taps exactly 0.3 s in or 0.8 s before the end are not reported.
    EXPECT_TRUE(Review::calloutTiming({outline}, {1.3, 4.2}, 10, OutputAspect::square).empty());

    const Callout labelled = calloutAt("Open", 1, 0.9);
    issues = Review::calloutTiming({calloutAt("Open", 1, 4), labelled}, {2}, 10, OutputAspect::square);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].message,
              "The callout \u201COpen\u201D stays 3.0 s after its tap; the screen usually changes on a tap, so it "
              "would ring what comes next.");
    EXPECT_EQ(issues[1].kind, K::calloutBrief);
}

TEST(ReviewCallouts, LabelsOverTitles) {
    // The default callout's label goes right of the screen: 0.61 ... 0.71 by 0.475 ... 0.525.
    const Callout c = calloutAt("Tap here", 2, 4);
    const Title under = titleAt("Headline", 0, 5, 0.66f, 0.5f);
    const Title apart = titleAt("Apart", 0, 5, 0.2f, 0.5f);
    auto in = inputWith({c}, {apart, under});
    auto issues = Review::calloutsOverTitles(in, OutputAspect::landscape, calloutMeasures());
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::calloutOverTitle);
    EXPECT_EQ(issues[0].message, "The callout \u201CTap here\u201D covers the title \u201CHeadline\u201D in 16:9.");
    EXPECT_EQ(issues[0].start, 2);
    EXPECT_EQ(issues[0].end, 5);
    EXPECT_EQ(issues[0].target->id, c.id);

    // The App Store shapes go by one name; another shape without samples says nothing.
    in.device[OutputAspect::appStore1080] = in.device[OutputAspect::landscape];
    issues = Review::calloutsOverTitles(in, OutputAspect::appStore1080, calloutMeasures());
    EXPECT_EQ(issues[0].message,
              "The callout \u201CTap here\u201D covers the title \u201CHeadline\u201D in the App Store shape.");
    EXPECT_TRUE(Review::calloutsOverTitles(in, OutputAspect::portrait, calloutMeasures()).empty());

    // Together for 0.05 s or less, or with the label only at samples outside the overlap: nothing.
    in.titles = {titleAt("Headline", 0, 2.34, 0.66f, 0.5f)};
    EXPECT_TRUE(Review::calloutsOverTitles(in, OutputAspect::landscape, calloutMeasures()).empty());
    // A sample exactly at the overlap's start is examined.
    in.titles = {under};
    in.device[OutputAspect::landscape] = {DeviceSample(2.3, kScreen, kScreen)};
    EXPECT_EQ(Review::calloutsOverTitles(in, OutputAspect::landscape, calloutMeasures()).size(), 1u);
    // Outline callouts have no label.
    in.callouts = {calloutAt("Tap here", 2, 4, CalloutStyle::outline)};
    EXPECT_TRUE(Review::calloutsOverTitles(in, OutputAspect::landscape, calloutMeasures()).empty());
}

TEST(ReviewCallouts, LabelsOnTheDevice) {
    // A body from 0.3 to 0.8 across takes most of the right label at the samples it is there.
    const Rect wide{0.3, 0.1, 0.5, 0.8};
    const Callout c = calloutAt("Tap here", 1, 1.2);  // visible 1.3 ... 2.2: samples 1.5, 1.75, 2
    auto in = inputWith({c});
    const auto withBodies = [&](std::vector<bool> wideAt) {
        in.device[OutputAspect::portrait].clear();
        for (size_t i = 0; i < wideAt.size(); ++i)
            in.device[OutputAspect::portrait].push_back(DeviceSample(1.5 + 0.25 * i, kScreen, wideAt[i] ? wide : kScreen));
        return Review::calloutsOverTitles(in, OutputAspect::portrait, calloutMeasures());
    };
    auto issues = withBodies({true, false});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::calloutOnDevice);
    EXPECT_EQ(issues[0].message,
              "The callout \u201CTap here\u201D has no room beside the device in 9:16, so its label sits over the "
              "screen.");
    EXPECT_TRUE(withBodies({true, false, false}).empty());
    EXPECT_EQ(withBodies({false, true, true}).size(), 1u);
    EXPECT_FALSE(Review::labelOnDevice(c, OutputAspect::portrait, {DeviceSample(3, kScreen, wide)}, in, sideLabels()));

    // A label over a title and the device is reported once, over the title.
    in.titles = {titleAt("Headline", 0, 5, 0.66f, 0.5f)};
    issues = withBodies({true, true, true});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, K::calloutOverTitle);
}

TEST(ReviewCallouts, RepairEndsCalloutsAfterTheirTap) {
    const Callout outline = calloutAt("Tap here", 10, 4, CalloutStyle::outline);
    ReviewInput in(OutputAspect::landscape, CardTiming{30});
    in.callouts = {outline};
    in.taps = {10.4};
    auto fixes = Review::fixCallouts(in, calloutMeasures());
    EXPECT_EQ(fixes.callouts[0].duration, 0.8);
    EXPECT_EQ(fixes.ended, 1);
    in.taps = {12, 11};
    fixes = Review::fixCallouts(in, calloutMeasures());
    ASSERT_EQ(fixes.callouts.size(), 1u);
    EXPECT_NEAR(fixes.callouts[0].duration, 1.3, 1e-12);  // the first tap counts
    in.taps = {12};
    fixes = Review::fixCallouts(in, calloutMeasures());
    EXPECT_NEAR(fixes.callouts[0].duration, 2.3, 1e-12);
    EXPECT_EQ(fixes.ended, 1);
    EXPECT_EQ(fixes.changed(), 1);
    Callout expected = outline;
    expected.duration = fixes.callouts[0].duration;
    EXPECT_EQ(fixes.callouts[0], expected);  // nothing else changes

    in.taps = {10.3, 13.2};  // at the limits
    EXPECT_EQ(Review::fixCallouts(in, calloutMeasures()).changed(), 0);
}

TEST(ReviewCallouts, RepairLengthensBriefCallouts) {
    ReviewInput in(OutputAspect::landscape, CardTiming{30});
    // Reading "Tap here" takes 1.2 s.
    in.callouts = {calloutAt("Tap here", 5, 1), calloutAt("Early", 1, 3.8, CalloutStyle::outline)};
    auto fixes = Review::fixCallouts(in, calloutMeasures());
    ASSERT_EQ(fixes.callouts.size(), 2u);
    EXPECT_EQ(fixes.callouts[0].text, "Early");  // sorted by start
    // Starts as early as the previous callout's end + 0.05 allows.
    EXPECT_NEAR(fixes.callouts[1].start, 4.85, 1e-12);
    EXPECT_NEAR(fixes.callouts[1].end(), 6, 1e-12);
    EXPECT_EQ(fixes.lengthened, 1);

    in.callouts = {calloutAt("Tap here", 5, 1)};
    fixes = Review::fixCallouts(in, calloutMeasures());
    EXPECT_NEAR(fixes.callouts[0].start, 4.45, 1e-12);  // a visible time of reading + 0.05
    EXPECT_NEAR(fixes.callouts[0].duration, 1.55, 1e-12);
    in.callouts = {calloutAt("Tap here", 0.1, 1)};  // never before 0
    EXPECT_EQ(Review::fixCallouts(in, calloutMeasures()).callouts[0].start, 0);
    in.callouts = {calloutAt("Tap here", 0.04, 1)};  // 0.05 s or less: left alone
    fixes = Review::fixCallouts(in, calloutMeasures());
    EXPECT_EQ(fixes.callouts[0].start, 0.04);
    EXPECT_EQ(fixes.lengthened, 0);

    // Ended at a tap, then lengthened.
    in.callouts = {calloutAt("Tap here", 10, 4)};
    in.taps = {10.4};
    fixes = Review::fixCallouts(in, calloutMeasures());
    EXPECT_EQ(fixes.ended, 1);
    EXPECT_EQ(fixes.lengthened, 1);
    EXPECT_NEAR(fixes.callouts[0].start, 9.25, 1e-12);
    EXPECT_NEAR(fixes.callouts[0].end(), 10.8, 1e-12);
}

TEST(ReviewCallouts, RepairMovesLabelsToAClearSide) {
    const Callout c = calloutAt("Tap here", 2, 4);  // automatic: right of a tall screen
    const auto titleOn = [](float x, float y) { return titleAt("Headline", 0, 8, x, y); };
    auto in = inputWith({c}, {titleOn(0.66f, 0.5f)});
    in.screenAspect = 0.46;
    auto fixes = Review::fixCallouts(in, calloutMeasures());
    EXPECT_EQ(fixes.moved, 1);
    EXPECT_EQ(fixes.callouts[0].side, CalloutSide::left);
    Callout expected = c;
    expected.side = CalloutSide::left;
    EXPECT_EQ(fixes.callouts[0], expected);

    // Left taken too: above is next.
    in.titles.push_back(titleOn(0.34f, 0.5f));
    EXPECT_EQ(Review::fixCallouts(in, calloutMeasures()).callouts[0].side, CalloutSide::above);
    // Every side blocked: nothing moves.
    in.titles.push_back(titleOn(0.5f, 0.165f));
    in.titles.push_back(titleOn(0.5f, 0.835f));
    fixes = Review::fixCallouts(in, calloutMeasures());
    EXPECT_EQ(fixes.moved, 0);
    EXPECT_EQ(fixes.callouts[0].side, CalloutSide::auto_);
    // Without samples of the input's own shape, sides stay.
    in.titles.resize(1);
    in.device.clear();
    in.device[OutputAspect::portrait] = samplesEvery(0, 10);
    EXPECT_EQ(Review::fixCallouts(in, calloutMeasures()).changed(), 0);
}
