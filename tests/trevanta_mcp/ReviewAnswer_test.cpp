// The saved project's review as the agent reads it: shapes asked for, the
// sound spans, the issue objects and their order.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>

#include "OstrelKit/timeline/EditList.h"
#include "trevanta_mcp/project/ReviewAnswer.h"

using mcp::Value;
using ostrel::ReviewIssue;

namespace review_answer_test {

ReviewIssue issue(ReviewIssue::Kind kind, double start, std::optional<ReviewIssue::Target> target = std::nullopt) {
    ReviewIssue made;
    made.kind = kind;
    made.start = start;
    made.end = start + 1;
    made.target = target;
    made.message = "m";
    return made;
}

TEST(ReviewAnswer, KeepsOnlyShapeNamesAmongTheExportShapes) {
    EXPECT_EQ(mcp::otherShapes(Value::parse(R"(["1:1", "square", "1:1", 4, "appstore-886x1920"])")),
              (std::vector<ostrel::OutputAspect>{ostrel::OutputAspect::square, ostrel::OutputAspect::square,
                                                 ostrel::OutputAspect::appStore886}));
    EXPECT_TRUE(mcp::otherShapes(Value("1:1")).empty());
    EXPECT_TRUE(mcp::otherShapes(Value()).empty());
}

TEST(ReviewAnswer, SoundSpansFollowEachClipsLength) {
    struct Case {
        const char* name;
        ostrel::AudioLane lane;
        double start;
        std::optional<double> duration;
        bool loop;
        double speed;
        std::optional<double> file;  // the file's length, when it loads
        std::optional<ostrel::ClosedRange> span;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"music never counts", ostrel::AudioLane::music, 0, 3, false, 1, 5, std::nullopt},
        {"looping from 0", ostrel::AudioLane::voice, 0, std::nullopt, true, 1, std::nullopt, {{0, 10}}},
        {"looping later", ostrel::AudioLane::effects, 4, std::nullopt, true, 1, std::nullopt, {{4, 10}}},
        {"stored length past the end", ostrel::AudioLane::voice, 8, 5, false, 1, std::nullopt, {{8, 10}}},
        {"starting after the end", ostrel::AudioLane::voice, 12, 5, false, 1, std::nullopt, {{12, 12.05}}},
        {"fast", ostrel::AudioLane::voice, 0, std::nullopt, false, 8, 8, {{0, 2}}},
        {"slow", ostrel::AudioLane::voice, 0, std::nullopt, false, 0.1, 1, {{0, 4}}},
        {"speed not a number", ostrel::AudioLane::voice, 0, std::nullopt, false, nan, 3, {{0, 3}}},
        {"file unreadable", ostrel::AudioLane::voice, 2, std::nullopt, false, 1, std::nullopt, {{2, 10}}},
    };
    for (const auto& c : cases) {
        ostrel::ProjectFile file;
        ostrel::AudioClip clip = ostrel::AudioClip::make("/s/a.m4a", c.lane, c.start);
        clip.duration = c.duration;
        clip.loop = c.loop;
        clip.speed = c.speed;
        file.audio.clips = {clip};
        int asked = 0;
        const auto spans = mcp::soundSpans(file, 10, [&](const std::filesystem::path&) {
            ++asked;
            return c.file;
        });
        EXPECT_EQ(asked, !c.duration && !c.loop && c.lane != ostrel::AudioLane::music ? 1 : 0) << c.name;
        if (!c.span) {
            EXPECT_TRUE(spans.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(spans.size(), 1u) << c.name;
        EXPECT_NEAR(spans[0].lower, c.span->lower, 1e-9) << c.name;
        EXPECT_NEAR(spans[0].upper, c.span->upper, 1e-9) << c.name;
    }
}

TEST(ReviewAnswer, OrdersByStartThenKindNameAndWritesEachIssue) {
    using Kind = ReviewIssue::Kind;
    std::vector<ReviewIssue> issues{issue(Kind::captionsSmall, 2), issue(Kind::shortEnding, 1),
                                    issue(Kind::captionsCovered, 2), issue(Kind::deadAir, 1),
                                    issue(Kind::titleSmall, 0), issue(Kind::titleBrief, 0)};
    issues[4].message = "first";
    mcp::sortIssues(issues);
    std::vector<std::string> kinds;
    for (const auto& i : issues) kinds.push_back(std::string(ostrel::rawValue(i.kind)));
    EXPECT_EQ(kinds, (std::vector<std::string>{"titleBrief", "titleSmall", "deadAir", "shortEnding", "captionsCovered",
                                               "captionsSmall"}));

    const ostrel::Uuid id = ostrel::Uuid::random();
    ReviewIssue onTitle = issue(Kind::titleBrief, 3.14159, ReviewIssue::Target{ReviewIssue::Target::Kind::title, id});
    onTitle.aspect = ostrel::OutputAspect::portrait;
    EXPECT_EQ(mcp::issueObject(onTitle), (Value{{"kind", "titleBrief"},
                                                {"start", 3.142},
                                                {"end", 4.142},
                                                {"aspect", "9:16"},
                                                {"message", "m"},
                                                {"titleId", id.string()}}));
    const Value captions = mcp::issueObject(issue(Kind::captionsSmall, 1, ReviewIssue::Target{}));
    EXPECT_EQ(captions["captions"], true);
    EXPECT_EQ(captions.size(), 6u);
    EXPECT_EQ(mcp::issueObject(issue(Kind::deadAir, 1)).size(), 5u);
    EXPECT_EQ(mcp::issueObject(issue(Kind::briefZoom, 1, ReviewIssue::Target{ReviewIssue::Target::Kind::shot, id}))
                  ["cameraMoveId"],
              id.string());
    EXPECT_EQ(mcp::liveIssue(Value{{"start", 3.14159}, {"end", "x"}}), (Value{{"start", 3.142}, {"end", "x"}}));
}

TEST(ReviewAnswer, AnswersWithTheCountTheLengthAndTheProject) {
    mcp::OpenedProject project;
    project.file.trimStart = 0;
    project.file.trimEnd = 10;
    project.file.cards.intro = false;
    project.file.cards.outro = false;
    const Value answer = mcp::reviewAnswer(project, {issue(ReviewIssue::Kind::deadAir, 1)});
    EXPECT_EQ(answer["issueCount"], 1);
    EXPECT_EQ(answer["length"], 10);
    EXPECT_EQ(answer["aspect"], "16:9");
    EXPECT_EQ(answer["issues"][0]["kind"], "deadAir");
    EXPECT_TRUE(answer["note"].get<std::string>().starts_with("Times are seconds of the video"));
}

// A renderer that answers at once and counts what it is asked.
struct CountingSource {
    int scans = 0;
    std::vector<std::vector<double>> breaks;
    std::vector<ostrel::OutputAspect> sampled;
    mcp::ReviewSource source(bool still) {
        mcp::ReviewSource s;
        s.displayAspect = 0.5;
        s.length = 10;
        s.isStill = still;
        s.samples = [this](const std::vector<double>&, ostrel::OutputAspect aspect) {
            sampled.push_back(aspect);
            return std::vector<ostrel::DeviceSample>{};
        };
        s.frames = [](const std::vector<double>& times) { return std::vector<std::optional<QImage>>(times.size()); };
        s.pauses = [this](const std::vector<double>& at) {
            ++scans;
            breaks.push_back(at);
            return std::vector<ostrel::Pause>{{1, 4}, {6, 9}};
        };
        s.duration = [](const std::filesystem::path&) { return std::optional<double>(); };
        return s;
    }
};

ostrel::ProjectFile reviewedFile() {
    ostrel::ProjectFile f;
    f.trimStart = 2;
    f.trimEnd = 8;
    f.cards.intro = false;
    f.cards.outro = false;
    ostrel::CaptionTrack captions;
    captions.enabled = true;
    captions.cues = {ostrel::CaptionCue::make(ostrel::Uuid::random(), 1, 2, "hi")};
    f.captions = captions;
    f.touches.tracks = {ostrel::TouchSet::tap(3, 0.5f, 0.5f), ostrel::TouchSet::tap(30, 0.5f, 0.5f)};
    return f;
}

TEST(ReviewInputOfASavedProject, ReadsTheFileAsTheEditorsReviewWould) {
    CountingSource counted;
    ostrel::ProjectFile f = reviewedFile();
    const auto moving = mcp::reviewInput(f, {ostrel::OutputAspect::square, ostrel::OutputAspect::landscape,
                                             ostrel::OutputAspect::square}, counted.source(false));
    EXPECT_EQ(counted.scans, 1);
    EXPECT_EQ(counted.breaks[0], (std::vector<double>{3, 30}));
    // Pauses in video time, held to the content.
    ASSERT_TRUE(moving.stills);
    EXPECT_EQ(*moving.stills, (std::vector<ostrel::ClosedRange>{{0, 2}, {4, 6}}));
    // Only taps near the content count.
    EXPECT_EQ(moving.taps, std::vector<double>{1});
    EXPECT_EQ(moving.captions.cues.size(), 1u);
    EXPECT_EQ(moving.otherAspects.size(), 3u);
    // Each distinct shape sampled once, the project's own first.
    EXPECT_EQ(counted.sampled, (std::vector<ostrel::OutputAspect>{ostrel::OutputAspect::landscape,
                                                                  ostrel::OutputAspect::square}));
    EXPECT_FALSE(moving.exit);
    EXPECT_FALSE(moving.edits);
    EXPECT_FALSE(moving.endIsOpen);
    EXPECT_DOUBLE_EQ(moving.screenAspect, 0.5);

    f.offLanes = std::vector<ostrel::TrackLane>{ostrel::TrackLane::captions};
    CountingSource still;
    const auto picture = mcp::reviewInput(f, {}, still.source(true));
    EXPECT_EQ(still.scans, 0);
    EXPECT_FALSE(picture.stills);
    EXPECT_TRUE(picture.captions.cues.empty());
    EXPECT_TRUE(picture.captions.enabled);
}

TEST(ReviewInputOfASavedProject, SeesPausesThroughTheEditListAndItsFrozenPieces) {
    CountingSource counted;
    ostrel::ProjectFile f = reviewedFile();
    f.trimStart = 0;
    f.trimEnd = 10;
    // 0-5 of the recording, a 1 s hold of 5, then 8-10.
    ostrel::EditList edits;
    edits.segments = {ostrel::EditSegment::make(0, 5), ostrel::EditSegment::make(5, 5.1, 1, true, 1),
                      ostrel::EditSegment::make(8, 10)};
    f.edits = edits;
    const auto in = mcp::reviewInput(f, {}, counted.source(false));
    ASSERT_TRUE(in.stills);
    // 1-4 shows at 1-4; 6-9 only its 8-9 part, at 6-7; the hold at 5-6.
    EXPECT_EQ(*in.stills, (std::vector<ostrel::ClosedRange>{{1, 4}, {6, 7}, {5, 6}}));
    EXPECT_TRUE(in.edits);
}

TEST(ReviewOfASavedProject, PutsTheChecksIssuesInOrderAndReadsNoFrameWithoutProbes) {
    CountingSource counted;
    ostrel::ProjectFile f = reviewedFile();
    int frameReads = 0;
    mcp::ReviewSource source = counted.source(false);
    source.frames = [&frameReads](const std::vector<double>& times) {
        ++frameReads;
        return std::vector<std::optional<QImage>>(times.size());
    };
    const auto issues = mcp::reviewIssues(f, {}, source, ostrel::Review::Measures{});
    EXPECT_EQ(frameReads, 0);
    EXPECT_TRUE(std::is_sorted(issues.begin(), issues.end(),
                               [](const ReviewIssue& a, const ReviewIssue& b) { return a.start < b.start; }));
}

}  // namespace review_answer_test
