// The review's values: issue ids, kind names and device samples.
#include <gtest/gtest.h>

#include "OstrelKit/analysis/ReviewInput.h"

using namespace ostrel;

namespace {

ReviewIssue issueAt(ReviewIssue::Kind kind, OutputAspect aspect, double start,
                    std::optional<ReviewIssue::Target> target = std::nullopt) {
    ReviewIssue issue;
    issue.kind = kind;
    issue.aspect = aspect;
    issue.start = start;
    issue.target = target;
    return issue;
}

}  // namespace

TEST(ReviewIssue, IdJoinsKindShapeTargetAndHundredths) {
    using K = ReviewIssue::Kind;
    const Uuid id = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000BEEF");
    const ReviewIssue::Target title{ReviewIssue::Target::Kind::title, id};
    const ReviewIssue::Target captions{ReviewIssue::Target::Kind::captions, {}};
    struct Case {
        ReviewIssue issue;
        std::string id;
    } cases[] = {
        {issueAt(K::deadAir, OutputAspect::portrait, 3.456), "deadAir|9:16||346"},
        {issueAt(K::tooManyFonts, OutputAspect::landscape, 0), "tooManyFonts|16:9||0"},
        {issueAt(K::captionsSmall, OutputAspect::social, 1, captions), "captionsSmall|4:5|captions|100"},
        {issueAt(K::titleBrief, OutputAspect::appStore886, 2.5, title),
         "titleBrief|appstore-886x1920|0A1B2C3D-0000-4000-8000-00000000BEEF|250"},
        {issueAt(K::deadAir, OutputAspect::square, 0.004), "deadAir|1:1||0"},
        {issueAt(K::deadAir, OutputAspect::square, 0.005), "deadAir|1:1||1"},
        {issueAt(K::deadAir, OutputAspect::square, -0.005), "deadAir|1:1||-1"},  // halves away from zero
    };
    for (const auto& c : cases) EXPECT_EQ(c.issue.id(), c.id);
}

TEST(ReviewIssue, KindNamesAreTheCaseNamesInOrder) {
    const char* names[] = {"deadAir",          "shortEnding",     "briefZoom",        "previewLength",
                           "cutMidGesture",    "deviceAtEdge",    "deviceTurnedAway", "tooManyFonts",
                           "titleBrief",       "titleSmall",      "titleOffFrame",    "titleCovered",
                           "titleNearEdge",    "titleOnDevice",   "titlesOverlap",    "titleLowContrast",
                           "captionsSmall",    "captionsCovered", "captionsNearEdge", "calloutBrief",
                           "calloutAfterTap",  "calloutOverTitle", "calloutOnDevice", "closeUpEmpty"};
    const auto kinds = allCases<ReviewIssue::Kind>();
    ASSERT_EQ(kinds.size(), std::size(names));
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(int(kinds[i]), int(i));
        EXPECT_EQ(rawValue(kinds[i]), names[i]);
        EXPECT_EQ(fromRawValue<ReviewIssue::Kind>(names[i]), kinds[i]);
    }
    EXPECT_EQ(fromRawValue<ReviewIssue::Kind>("DeadAir"), std::nullopt);
    EXPECT_EQ(fromRawValue<ReviewIssue::Kind>(""), std::nullopt);
}

TEST(ReviewInput, ContentIsTheCardTimingsContent) {
    const ReviewInput in(OutputAspect::landscape, CardTiming{12.5, 2, 3});
    EXPECT_EQ(in.content(), 12.5);
    EXPECT_FALSE(in.stills.has_value());
    EXPECT_FALSE(in.edits.has_value());
    EXPECT_EQ(in.screenAspect, 0.46);
}

TEST(DeviceSample, BodyBoxBoundsTheBodyOutline) {
    const DeviceSample s(2, std::vector<Point>{{0.1, 0.1}}, std::vector<Point>{{0.5, 0.2}, {0.9, 0.4}, {0.3, 0.8}});
    EXPECT_EQ(s.time, 2);
    EXPECT_EQ(s.screen, (std::vector<Point>{{0.1, 0.1}}));
    EXPECT_DOUBLE_EQ(s.bodyBox.x, 0.3);
    EXPECT_DOUBLE_EQ(s.bodyBox.y, 0.2);
    EXPECT_DOUBLE_EQ(s.bodyBox.width, 0.6);
    EXPECT_DOUBLE_EQ(s.bodyBox.height, 0.6);

    EXPECT_EQ(DeviceSample(1, std::vector<Point>{}, std::vector<Point>{}).bodyBox, Rect{});
}

TEST(DeviceSample, RectanglesBecomeCornersClockwiseFromTheTopLeft) {
    const DeviceSample s(0.5, Rect{0.25, 0.25, 0.5, 0.25}, Rect{0.125, 0.25, 0.5, 0.625});
    EXPECT_EQ(s.screen, (std::vector<Point>{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.5}, {0.25, 0.5}}));
    EXPECT_EQ(s.body, (std::vector<Point>{{0.125, 0.25}, {0.625, 0.25}, {0.625, 0.875}, {0.125, 0.875}}));
    EXPECT_EQ(s.bodyBox, (Rect{0.125, 0.25, 0.5, 0.625}));
}
