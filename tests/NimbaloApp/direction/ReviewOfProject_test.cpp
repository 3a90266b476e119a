// The review input of the open project (lanes, clocks, shapes to export) and
// the full review with its checks on pictures of the recording.
#include <gtest/gtest.h>

#include <algorithm>

#include "NimbaloApp/direction/Summary.h"
#include "ReviewRig.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;
using ostrel::TrackLane;
using IssueKind = ostrel::ReviewIssue::Kind;
using test::ReviewRig;

ostrel::TouchTrack strokeFrom(float a, float b) {
    ostrel::TouchTrack track;
    track.points = {{a, 0.5f, 0.5f}, {b, 0.6f, 0.5f}};
    return track;
}

size_t kindCount(const std::vector<ostrel::ReviewIssue>& issues, IssueKind kind) {
    return size_t(std::count_if(issues.begin(), issues.end(), [kind](const auto& i) { return i.kind == kind; }));
}

TEST(ReviewInputOfProject, LanesDecideWhatReachesTheReview) {
    ReviewRig rig;
    AppModel& m = rig.m();
    m.setTitles({test::wordsAt("Hello", 1, 2)});
    ostrel::Callout callout;
    m.setCallouts({callout});
    ostrel::CaptionTrack captions;
    captions.cues.push_back(ostrel::CaptionCue{});
    m.setCaptions(captions);
    m.setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 1, 2), ostrel::CameraShot::deviceMove(3, 2)});
    auto audio = m.audio();
    audio.clips = {ostrel::AudioClip::make("/a/voice.m4a", ostrel::AudioLane::voice, 1),
                   ostrel::AudioClip::make("/a/music.m4a", ostrel::AudioLane::music, 0),
                   ostrel::AudioClip::make("/a/click.m4a", ostrel::AudioLane::effects, 4)};
    m.setAudio(audio);

    auto in = rig.review().reviewInput();
    EXPECT_EQ(in.titles.size(), 1u);
    EXPECT_EQ(in.callouts.size(), 1u);
    EXPECT_EQ(in.captions, captions);
    EXPECT_EQ(in.shots.size(), 2u);
    ASSERT_EQ(in.sounds.size(), 2u);  // music never counts
    EXPECT_EQ(in.sounds[0].lower, 1);
    EXPECT_EQ(in.sounds[1].lower, 4);

    m.setLockedLanes({TrackLane::titles});  // locked still shows
    EXPECT_EQ(rig.review().reviewInput().titles.size(), 1u);

    m.setOffLanes({TrackLane::titles, TrackLane::camera, TrackLane::effects});
    captions.enabled = false;
    m.setCaptions(captions);
    in = rig.review().reviewInput();
    EXPECT_TRUE(in.titles.empty());
    EXPECT_TRUE(in.callouts.empty());
    EXPECT_TRUE(in.captions.enabled);
    EXPECT_TRUE(in.captions.cues.empty());
    ASSERT_EQ(in.shots.size(), 1u);
    EXPECT_TRUE(in.shots[0].isDevice());
    ASSERT_EQ(in.sounds.size(), 1u);
    EXPECT_EQ(in.sounds[0].lower, 1);
}

TEST(ReviewInputOfProject, EachTimeOnItsOwnClock) {
    ReviewRig rig;  // content 2...12 s of the recording
    AppModel& m = rig.m();
    ostrel::TouchSet touches;
    for (float t : {1.0f, 1.01f, 12.99f, 13.0f}) touches.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
    touches.tracks.push_back(strokeFrom(5, 6));
    m.setTouches(touches);
    ostrel::DeviceFold fold;
    fold.at = 4;
    m.setFoldMarkers({fold});

    auto in = rig.review().reviewInput();
    ASSERT_EQ(in.taps.size(), 3u);  // a tap 1 s before the start or past the end is left out
    EXPECT_NEAR(in.taps[0], -0.99, 1e-5);
    EXPECT_NEAR(in.taps[1], 10.99, 1e-5);
    EXPECT_NEAR(in.taps[2], 3, 1e-5);
    ASSERT_EQ(in.gestures.size(), 5u);
    EXPECT_EQ(in.gestures[4], (ostrel::ClosedRange{5, 6}));  // recording time, unshifted
    ASSERT_EQ(in.folds.size(), 1u);
    EXPECT_EQ(in.folds[0], (ostrel::ClosedRange{2, 2.75}));
    EXPECT_EQ(in.trimStart, 2);
    ASSERT_TRUE(in.edits.has_value());  // no cut: the whole recording in one piece
    ASSERT_EQ(in.edits->segments.size(), 1u);
    EXPECT_EQ(in.edits->duration(), 20);

    EXPECT_FALSE(in.stills.has_value());  // before the pause scan
    rig.f().timing.setPauses(std::vector<ostrel::Pause>{{1, 4}, {5, 5.5}, {30, 35}});
    in = rig.review().reviewInput();
    ASSERT_TRUE(in.stills.has_value());
    EXPECT_EQ(*in.stills, (std::vector<ostrel::ClosedRange>{{0, 2}, {3, 3.5}}));
    // A held frame stands still too: 6 s into the cut, for 2 s.
    ostrel::EditList held;
    held.segments = {ostrel::EditSegment::make(0, 6), ostrel::EditSegment::make(6, 6, 1, true, 2),
                     ostrel::EditSegment::make(6, 20)};
    m.setEdits(held);
    rig.f().timing.setPauses(std::vector<ostrel::Pause>{{1, 4}, {5, 5.5}, {30, 35}});
    in = rig.review().reviewInput();
    ASSERT_TRUE(in.stills.has_value());
    EXPECT_EQ(*in.stills, (std::vector<ostrel::ClosedRange>{{0, 2}, {3, 3.5}, {4, 6}}));
    rig.preview->still = true;
    EXPECT_FALSE(rig.review().reviewInput().stills.has_value());
}

TEST(ReviewInputOfProject, EntranceExitAndOpenEnd) {
    ReviewRig rig;
    AppModel& m = rig.m();
    EXPECT_TRUE(rig.review().reviewInput().entrance);
    m.setMotion(ostrel::MotionPreset::static_);
    rig.preview->cardTimingValue = ostrel::CardTiming(10, 0.5);
    EXPECT_FALSE(rig.review().reviewInput().entrance);
    rig.preview->cardTimingValue = ostrel::CardTiming(10, 0.51);
    EXPECT_TRUE(rig.review().reviewInput().entrance);

    rig.preview->trimEndValue = 19.995;
    EXPECT_TRUE(rig.review().reviewInput().endIsOpen);
    rig.preview->trimEndValue = 19.98;
    EXPECT_FALSE(rig.review().reviewInput().endIsOpen);

    EXPECT_FALSE(rig.review().reviewInput().exit);
    ostrel::EditList cut = ostrel::EditList::identity(20);
    cut.exit = ostrel::TransitionKind{};
    m.setEdits(cut);
    EXPECT_TRUE(rig.review().reviewInput().exit);
}

TEST(ReviewInputOfProject, AMomentWhoseEndIsCutOutIsDropped) {
    ReviewRig rig;
    test::GivenTouches touches;
    test::GivenActivities moments;
    moments.found = {{3, 5}, {4, 8}};
    rig.f().scans.ports().tapScan = &Scans::touchTapScan();
    rig.f().recording.ports().touches = &touches;
    rig.f().recording.ports().activities = &moments;
    rig.f().scans.detectTaps(false);
    rig.settle();
    ASSERT_EQ(rig.f().scans.activities().size(), 2u);

    ostrel::EditList cut;
    cut.segments = {ostrel::EditSegment::make(0, 6), ostrel::EditSegment::make(10, 20)};
    rig.m().setEdits(cut);
    const auto in = rig.review().reviewInput();
    ASSERT_EQ(in.moments.size(), 1u);  // 8 s is cut out
    EXPECT_EQ(in.moments[0], (ostrel::ClosedRange{1, 3}));
}

TEST(ReviewInputOfProject, ShapesToExportAndTheirDeviceSamples) {
    ReviewRig rig;  // canvas 16:9
    rig.preview->samples = [](const std::vector<double>& times, OutputAspect) {
        return std::vector<ostrel::DeviceSample>{ostrel::DeviceSample(times.front(), ostrel::Rect{0.3, 0.1, 0.4, 0.8},
                                                                      ostrel::Rect{0.28, 0.08, 0.44, 0.84})};
    };
    const auto keys = [](const ostrel::ReviewInput& in) {
        std::vector<OutputAspect> out;
        for (const auto& [shape, samples] : in.device) out.push_back(shape);
        return out;
    };

    auto in = rig.review().reviewInput(std::vector{OutputAspect::portrait, OutputAspect::square});
    EXPECT_FALSE(in.canvasExported);
    EXPECT_EQ(keys(in), (std::vector{OutputAspect::portrait, OutputAspect::square}));

    rig.preview->samplesAsked.clear();
    in = rig.review().reviewInput(std::vector<OutputAspect>{});
    EXPECT_FALSE(in.canvasExported);
    EXPECT_TRUE(in.device.empty());
    EXPECT_TRUE(rig.preview->samplesAsked.empty());

    rig.preview->samplesAsked.clear();
    in = rig.review().reviewInput(std::vector{OutputAspect::landscape, OutputAspect::portrait, OutputAspect::portrait});
    EXPECT_TRUE(in.canvasExported);
    EXPECT_EQ(rig.preview->samplesAsked.size(), 2u);  // once per distinct shape
    EXPECT_EQ(in.device.at(OutputAspect::landscape).size(), 1u);

    in = rig.review().reviewInput();  // a single export: the canvas alone
    EXPECT_TRUE(in.canvasExported);
    EXPECT_TRUE(in.otherAspects.empty());

    rig.f().exports.setExportMode(ExportMode::batch);
    rig.f().exports.setBatchPresets({"gif", "poster"});  // a GIF and a PNG, both 16:9
    in = rig.review().reviewInput();
    EXPECT_TRUE(in.canvasExported);
    EXPECT_EQ(in.otherAspects, std::vector{OutputAspect::landscape});
    rig.f().exports.setBatchPresets({"poster", "reels"});  // the still adds nothing, the movie its own shape
    EXPECT_EQ(rig.review().reviewInput().otherAspects, std::vector{OutputAspect::portrait});
}

TEST(FullReviewOfProject, FindsAWhiteTitleOverAWhiteScreenAndSortsEverything) {
    ReviewRig rig;
    rig.m().setTitles({test::wordsAt("Title", 1, 3), test::wordsAt("Late", 6, 1)});
    rig.preview->frames = [](const std::vector<double>& times) {
        return std::vector<ostrel::PreviewPicture>(times.size(), test::plainPicture(255));
    };
    const auto issues = rig.full();
    ASSERT_EQ(kindCount(issues, IssueKind::titleLowContrast), 2u);
    const auto hard = std::find_if(issues.begin(), issues.end(), [](const auto& i) { return i.kind == IssueKind::titleLowContrast; });
    EXPECT_EQ(hard->message, "\u201CTitle\u201D is hard to read over the app's screen behind it.");
    EXPECT_TRUE(std::is_sorted(issues.begin(), issues.end(), Summary::issueBefore));
    // Probes read on the recording's clock: past the trim start.
    ASSERT_FALSE(rig.preview->framesAsked.empty());
    EXPECT_GE(*std::min_element(rig.preview->framesAsked.begin(), rig.preview->framesAsked.end()), 3);

    rig.preview->frames = [](const std::vector<double>& times) {
        return std::vector<ostrel::PreviewPicture>(times.size(), test::plainPicture(0));
    };
    EXPECT_EQ(kindCount(rig.full(), IssueKind::titleLowContrast), 0u);  // black behind white reads well
}

TEST(FullReviewOfProject, WhichTitlesAreTestedAndWithWhichShape) {
    ReviewRig rig;
    int reads = 0;
    rig.preview->frames = [&reads](const std::vector<double>& times) {
        ++reads;
        return std::vector<ostrel::PreviewPicture>(times.size(), test::plainPicture(255));
    };
    EXPECT_EQ(kindCount(rig.full(), IssueKind::titleLowContrast), 0u);
    EXPECT_EQ(reads, 0);  // no title to test, no frame read

    rig.m().setTitles({test::wordsAt("Title", 1, 3)});
    rig.m().setOffLanes({TrackLane::titles});
    EXPECT_EQ(kindCount(rig.full(), IssueKind::titleLowContrast), 0u);
    EXPECT_EQ(reads, 0);

    rig.m().setOffLanes({});
    rig.m().setLockedLanes({TrackLane::titles});
    EXPECT_EQ(kindCount(rig.full(), IssueKind::titleLowContrast), 1u);

    // The shape changes while the pictures are read: the new one counts.
    rig.preview->frames = [&rig](const std::vector<double>& times) {
        rig.m().setAspect(OutputAspect::portrait);
        return std::vector<ostrel::PreviewPicture>(times.size(), test::plainPicture(255));
    };
    const auto issues = rig.full();
    const auto hard = std::find_if(issues.begin(), issues.end(), [](const auto& i) { return i.kind == IssueKind::titleLowContrast; });
    ASSERT_NE(hard, issues.end());
    EXPECT_EQ(hard->aspect, OutputAspect::portrait);

    // Without a renderer nothing maps onto the screen, so nothing is found.
    rig.preview->toScreen = nullptr;
    EXPECT_EQ(kindCount(rig.full(), IssueKind::titleLowContrast), 0u);
}

TEST(FullReviewOfProject, ContrastProbesAreReadSmallInOneGoAndAnUnreadableOneIsSkipped) {
    ReviewRig rig;
    rig.m().setTitles({test::wordsAt("First", 1, 3), test::wordsAt("Second", 1, 3)});
    int reads = 0;
    rig.preview->frames = [&reads](const std::vector<double>& times) {
        ++reads;
        std::vector<ostrel::PreviewPicture> out(times.size(), test::plainPicture(255));
        out.front() = nullptr;  // the first title's first probe cannot be read
        return out;
    };
    const auto issues = rig.full();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(rig.preview->framesAsked.size(), 6u);
    EXPECT_EQ(rig.preview->framesMaxSize, 240);
    // Its other probes still count; equal starts keep the titles' order.
    std::vector<std::string> hard;
    for (const auto& issue : issues)
        if (issue.kind == IssueKind::titleLowContrast) hard.push_back(issue.message);
    EXPECT_EQ(hard, (std::vector<std::string>{"\u201CFirst\u201D is hard to read over the app's screen behind it.",
                                              "\u201CSecond\u201D is hard to read over the app's screen behind it."}));

    // A trim shorter than 0.1 s: the probes lie in the first 0.1 s of content.
    rig.preview->trimEndValue = 2.02;
    rig.m().setTitles({test::wordsAt("Brief", 0, 3)});
    rig.full();
    ASSERT_EQ(rig.preview->framesAsked.size(), 3u);
    for (double t : rig.preview->framesAsked) {
        EXPECT_GE(t, 2);
        EXPECT_LE(t, 2.1 + 1e-9);
    }
}

ostrel::Task<> reviewInto(ostrel::Task<std::vector<ostrel::ReviewIssue>> review,
                          std::optional<std::vector<ostrel::ReviewIssue>>* found, bool* cancelled) {
    try {
        *found = co_await std::move(review);
    } catch (const ostrel::Cancelled&) {
        *cancelled = true;
    }
}

TEST(FullReviewOfProject, WaitsForItsPicturesAndEndsWithTheWindowWhoeverStartedIt) {
    ReviewRig rig;
    rig.m().setTitles({test::wordsAt("Title", 1, 3)});
    rig.preview->frames = [](const std::vector<double>& times) {
        return std::vector<ostrel::PreviewPicture>(times.size(), test::plainPicture(255));
    };
    rig.preview->holdFrames = true;
    ostrel::TaskScope caller;  // the caller's own tasks, not the window's
    std::optional<std::vector<ostrel::ReviewIssue>> found;
    bool cancelled = false;
    caller.keep(reviewInto(rig.review().fullReview(std::nullopt, caller.token()), &found, &cancelled));
    ASSERT_EQ(rig.preview->heldFrames.size(), 1u);
    EXPECT_FALSE(found);
    rig.preview->answerHeldFrames();
    ASSERT_TRUE(found);
    EXPECT_EQ(kindCount(*found, IssueKind::titleLowContrast), 1u);

    found.reset();
    caller.keep(reviewInto(rig.review().fullReview(std::nullopt, caller.token()), &found, &cancelled));
    ASSERT_EQ(rig.preview->heldFrames.size(), 1u);
    rig.m().tearDown();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(caller.running(), 0u);
    rig.preview->answerHeldFrames();  // a late answer finds nobody
    EXPECT_FALSE(found);
}

TEST(FullReviewOfProject, EmptyCloseUpsReadPicturesOnlyForCloseUpsAndSpareThePointer) {
    ReviewRig rig;
    int reads = 0;
    rig.preview->frames = [&reads](const std::vector<double>& times) {
        ++reads;
        return std::vector<ostrel::PreviewPicture>(times.size(), test::plainPicture(128));
    };
    // The whole screen inside the frame: no close-up.
    rig.preview->samples = [](const std::vector<double>& times, OutputAspect) {
        std::vector<ostrel::DeviceSample> out;
        for (double t : times) out.emplace_back(t, ostrel::Rect{0.3, 0.1, 0.4, 0.8}, ostrel::Rect{0.28, 0.08, 0.44, 0.84});
        return out;
    };
    EXPECT_TRUE(rig.finish(rig.review().emptyCloseUps(rig.m().tasks().token())).empty());
    EXPECT_EQ(reads, 0);

    // A screen twice the frame's size: the frame shows its middle, an empty part.
    rig.preview->samples = [](const std::vector<double>& times, OutputAspect) {
        std::vector<ostrel::DeviceSample> out;
        for (double t : times) out.emplace_back(t, ostrel::Rect{-0.5, -0.5, 2, 2}, ostrel::Rect{-0.55, -0.55, 2.1, 2.1});
        return out;
    };
    EXPECT_FALSE(rig.finish(rig.review().emptyCloseUps(rig.m().tasks().token())).empty());
    EXPECT_EQ(reads, 1);  // all pictures in one read
    EXPECT_EQ(rig.preview->framesMaxSize, 240);
    EXPECT_GT(kindCount(rig.full(), IssueKind::closeUpEmpty), 0u);

    // A Mac window recording whose pointer stays in the middle of the view.
    ostrel::TouchSet touches;
    ostrel::PointerPath pointer;
    pointer.path.points = {{0, 0.5f, 0.5f}};
    pointer.scale = ostrel::PointerPath::defaultScale;
    touches.pointer = pointer;
    rig.m().setTouches(touches);
    EXPECT_TRUE(rig.finish(rig.review().emptyCloseUps(rig.m().tasks().token())).empty());
}

}  // namespace
}  // namespace nimbalo
