// Auto-Create & Export on the window's model: the cut toward each
// destination's length, the template, headline and cards, the callouts and
// the music, then each shape's finish and export, with what the run reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../editing/EditingRig.h"
#include "NimbaloApp/direction/MakeVideo.h"
#include "NimbaloApp/editing/exports/ExportServices.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "support/FixedTitleMeasure.h"
#include "support/MediaFixtures.h"

namespace nimbalo::test {
namespace {

using ostrel::OutputAspect;
using ostrel::Title;
using ostrel::TrackLane;

// Writes nothing: each export ends at once, as told.
class MadeRunner final : public ExportRunner {
public:
    struct Job {
        std::filesystem::path output;
        ostrel::ExportOptions options;
    };
    std::vector<Job> jobs;
    std::optional<size_t> failAt;  // the job that fails, counted from 0

    ostrel::Task<Outcome> run(std::shared_ptr<ostrel::Exporter>, ostrel::Footage, std::filesystem::path output,
                              ostrel::ExportOptions options, Progress, ostrel::CancelToken) override {
        jobs.push_back({output, options});
        if (failAt && *failAt == jobs.size() - 1) co_return base::fail(ostrel::ExportError::writer("the disk is full"));
        co_return ostrel::ExportStats{};
    }
};

Title madeTitle(std::string text, double start = 0.5, double duration = 3) {
    Title t;
    t.text = std::move(text);
    t.start = start;
    t.duration = duration;
    return t;
}

// A recording of the length asked, upright or landscape, whose polish only
// says a sentence and whose exports end at once.
struct MakeRig : ModelRig {
    fixtures::MediaFolder folder;
    FakeIdleDetector idle;
    std::shared_ptr<MadeRunner> runner = std::make_shared<MadeRunner>();
    std::vector<std::pair<double, std::string>> said;  // clock time, progress text
    int polishes = 0;
    std::optional<MakeVideoResult> result;
    bool cancelled = false;

    explicit MakeRig(double length = 40, bool landscape = false) : ModelRig(false) {
        f().timing.setIdleDetector(&idle);
        m().setFootage(ostrel::Footage::single("/clips/Demo.mov", length));
        m().setSourceDuration(length);
        preview->durationValue = length;
        preview->trimEndValue = length;
        preview->cardTimingValue = ostrel::CardTiming(length);
        preview->videoSizeValue = landscape ? ostrel::Size{1920, 1080} : ostrel::Size{1080, 2340};
        f().review.measures = ostrel::Review::Measures{std::make_shared<fakes::FixedTitleMeasure>(), {}, {}};
        f().exports.services().runner = runner;
        f().review.polishRun = [this](ostrel::CancelToken) { return polishSays(); };
        clock.turn();
        settle();
        m().resetHistory();
    }
    ostrel::Task<> polishSays() {
        ++polishes;
        f().scans.showDirectedSummary("Cut 3.2 s where nothing happens", std::nullopt, true, std::nullopt);
        co_return;
    }
    static ostrel::Task<> body(MakeRig* rig, MakeVideoRequest request) {
        try {
            rig->result = co_await makeVideo(rig->f(), std::move(request), [rig](const std::string& text) {
                rig->said.emplace_back(rig->clock.now(), text);
            });
        } catch (const ostrel::Cancelled&) {
            rig->cancelled = true;
        }
    }
    MakeVideoRequest ask(Destination d, std::optional<std::string> appName = std::nullopt, std::string headline = "") {
        MakeVideoRequest r;
        r.destination = d;
        r.appName = std::move(appName);
        r.headline = std::move(headline);
        r.folder = folder.path();
        return r;
    }
    void start(MakeVideoRequest request) { m().tasks().keep(body(this, std::move(request))); }
    const MadeVideo& make(MakeVideoRequest request) {
        start(std::move(request));
        clock.advance(30);
        EXPECT_TRUE(result && result->ok()) << (result && !result->ok() ? result->error().message : "");
        return result->value();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& [at, text] : said) out.push_back(text);
        return out;
    }
    void tapped(const std::vector<double>& times) {
        ostrel::TouchSet touches;
        std::vector<ostrel::TapTarget> targets;
        const char* labels[] = {"Add", "Share", "Save", "Edit", "Done", "Send", "Undo"};
        for (size_t i = 0; i < times.size(); ++i) {
            touches.tracks.push_back(ostrel::TouchSet::tap(times[i], 0.5f, 0.5f));
            targets.push_back({times[i], {0.5, 0.5}, {0.4, 0.45, 0.2, 0.1}, std::string(labels[i % 7])});
        }
        m().setTouches(touches);
        f().callouts.setTapTargets(targets);
    }
};

bool madeHas(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

TEST(MakeVideo, WithoutARecordingItRefusesAndChangesNothing) {
    MakeRig rig;
    rig.m().setFootage(std::nullopt);
    rig.settle();
    rig.m().resetHistory();
    const auto before = rig.m().snapshot();
    rig.pushes.clear();
    rig.start(rig.ask(Destination::reels, "Tally"));
    rig.clock.advance(1);
    ASSERT_TRUE(rig.result);
    ASSERT_FALSE(rig.result->ok());
    EXPECT_EQ(rig.result->error().code, "NO_VIDEO");
    EXPECT_EQ(rig.result->error().message, "Open a recording first.");
    EXPECT_TRUE(rig.pushes.empty());
    EXPECT_TRUE(rig.m().snapshot() == before);
    EXPECT_TRUE(rig.said.empty());
}

TEST(MakeVideo, ReelsKeepTheBusiestStretchLessTheEndCard) {
    MakeRig upright;
    const MadeVideo& made = upright.make(upright.ask(Destination::reels, "  Tally\n"));
    EXPECT_EQ(made.did, (std::vector<std::string>{"kept the 13 s where the most happens", "used the Showcase template",
                                                  "ended it on Tally's end card"}));
    EXPECT_DOUBLE_EQ(upright.preview->trimEndValue - upright.preview->trimStartValue, 13.1);
    EXPECT_EQ(made.polished, "Cut 3.2 s where nothing happens");
    EXPECT_EQ(made.summary(), "Kept the 13 s where the most happens, used the Showcase template and ended it on "
                              "Tally's end card. Then refined: cut 3.2 s where nothing happens.");
    const auto& cards = upright.m().cards();
    EXPECT_TRUE(cards.outro);
    EXPECT_EQ(cards.outroStyle, ostrel::CardStyle::endCard);
    EXPECT_EQ(cards.outroName, "Tally");
    EXPECT_EQ(cards.outroTagline, "");  // upright reels give no button text
    EXPECT_EQ(made.files, std::vector<std::filesystem::path>{upright.folder / "Demo \u2013 Reels, TikTok and Shorts.mp4"});
    EXPECT_EQ(upright.texts(), (std::vector<std::string>{"Choosing the best 15 s", "Styling 9x16", "Polishing 9x16",
                                                         "Exporting 9x16"}));
    ASSERT_EQ(upright.runner->jobs.size(), 1u);
    EXPECT_EQ(upright.runner->jobs[0].options.aspect, OutputAspect::portrait);
    EXPECT_EQ(upright.runner->jobs[0].options.preset, ostrel::OutputPreset::hd1080);
    EXPECT_EQ(upright.m().aspect(), OutputAspect::portrait);

    // A landscape recording has no end card: the whole 15 s, and no word about a name.
    MakeRig wide(40, true);
    const MadeVideo& landscape = wide.make(wide.ask(Destination::reels));
    ASSERT_FALSE(landscape.did.empty());
    EXPECT_EQ(landscape.did[0], "kept the 15 s where the most happens");
    EXPECT_TRUE(landscape.notes.empty());
    EXPECT_FALSE(wide.m().cards().outro);
}

TEST(MakeVideo, ARecordingTooShortGetsANoteAndIsExportedAnyway) {
    MakeRig rig(5, true);
    const MadeVideo& made = rig.make(rig.ask(Destination::website));
    EXPECT_EQ(made.notes, (std::vector<std::string>{
                              "The recording is 5.0 s long; for A website's hero, 8\u201315 s works best.",
                              "Give your app's name for an end card."}));
    EXPECT_EQ(made.did, std::vector<std::string>{"used the Showcase template"});
    EXPECT_EQ(made.files.size(), 1u);
    EXPECT_FALSE(rig.m().cards().outro);

    // With a name the note counts the end card, and the button fits a landscape website.
    MakeRig named(5, true);
    const MadeVideo& carded = named.make(named.ask(Destination::website, "Tally"));
    EXPECT_EQ(carded.notes[0], "The recording is 6.9 s long with its end card; for A website's hero, 8\u201315 s "
                               "works best.");
    EXPECT_EQ(named.m().cards().outroTagline, "Get started");
}

TEST(MakeVideo, TighteningKeepsWhatTheUserTrimmedOffTheEnd) {
    MakeRig rig;
    rig.preview->trimEndValue = 30;  // the last 10 s trimmed away
    rig.tapped({1, 2, 25, 26});
    rig.m().setLockedLanes({TrackLane::titles});  // no callouts
    const MadeVideo& made = rig.make(rig.ask(Destination::reels));
    ASSERT_FALSE(made.did.empty());
    EXPECT_EQ(made.did[0].rfind("shortened ", 0), 0u) << made.did[0];
    EXPECT_NE(made.did[0].find(" between taps to fit 15 s"), std::string::npos) << made.did[0];
    ASSERT_TRUE(rig.m().edits());
    EXPECT_NEAR(rig.m().edits()->duration() - rig.preview->trimEndValue, 10, 1e-6);
    EXPECT_LT(rig.preview->trimEndValue - rig.preview->trimStartValue, 16);
}

TEST(MakeVideo, MusicWaitsUpToTenSecondsForItsBeat) {
    const std::filesystem::path song = "/music/Song.m4a";
    MakeRig rig(12);
    rig.m().setAspect(OutputAspect::portrait);
    auto request = rig.ask(Destination::reels, "Tally");
    request.music = song;
    const double began = rig.clock.now();
    rig.start(request);
    rig.clock.advance(9.99);
    EXPECT_FALSE(madeHas(rig.texts(), "Styling 9x16"));
    rig.clock.advance(20);
    ASSERT_TRUE(rig.result && rig.result->ok());
    const auto styling = std::find_if(rig.said.begin(), rig.said.end(), [](auto& s) { return s.second == "Styling 9x16"; });
    ASSERT_NE(styling, rig.said.end());
    EXPECT_NEAR(styling->first - began, 10, 1e-6);  // 40 checks, a quarter second apart
    EXPECT_TRUE(madeHas(rig.result->value().did, "added the music (it has no steady beat to cut to)"));
    const auto& clips = rig.m().audio().clips;
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].url, song);
    EXPECT_EQ(clips[0].lane, ostrel::AudioLane::music);
    EXPECT_FLOAT_EQ(clips[0].volume, 0.8f);
    EXPECT_DOUBLE_EQ(clips[0].fadeIn, 0.5);
    EXPECT_DOUBLE_EQ(clips[0].fadeOut, 1.5);
    EXPECT_TRUE(clips[0].loop && clips[0].duck);
    EXPECT_EQ(clips[0].duration, std::nullopt);

    // A beat already known ends the wait at the first look.
    MakeRig beat(12);
    beat.m().setAspect(OutputAspect::portrait);
    beat.f().timing.setBeatGrids({{song, ostrel::BeatGrid{120, {0, 0.5}, {0}, {5}, {}, {}}}});
    auto again = beat.ask(Destination::reels, "Tally");
    again.music = song;
    EXPECT_TRUE(madeHas(beat.make(again).did, "added the music"));

    // Cancelled during the wait, the run throws and exports nothing.
    MakeRig stopped(12);
    stopped.start(request);
    stopped.clock.advance(2);
    stopped.m().tasks().cancel();
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.runner->jobs.empty());
}

TEST(MakeVideo, AMoveTheCutChangedIsDirectedAfreshAndAnUntouchedOneStays) {
    struct Case {
        Destination d;
        bool lockedCamera, fresh;
    } cases[] = {{Destination::reels, false, true}, {Destination::walkthrough, false, false},
                 {Destination::reels, true, false}};
    for (const Case c : cases) {
        MakeRig rig(40);
        rig.f().director.ports.sweep = [&rig](OutputAspect) {
            std::vector<ostrel::DeviceSample> out;
            for (double t = 0; t <= rig.preview->trimEndValue - rig.preview->trimStartValue; t += 0.25)
                out.emplace_back(t, ostrel::Rect{0.4, 0.1, 0.2077, 0.8}, ostrel::Rect{0.35, 0.05, 0.3, 0.9});
            return out;
        };
        rig.tapped({3, 8, 20, 30});
        ASSERT_TRUE(rig.f().director.applyDirector());
        const ostrel::Uuid first = rig.f().director.lastDirected()->id;
        if (c.lockedCamera) rig.m().setLockedLanes({TrackLane::camera});
        rig.settle();
        rig.m().resetHistory();
        rig.make(rig.ask(c.d));
        ASSERT_TRUE(rig.f().director.lastDirected());
        EXPECT_EQ(rig.f().director.lastDirected()->id != first, c.fresh) << Destinations::raw(c.d);
    }
}

TEST(MakeVideo, TappedControlsGetCalloutsUpToTheDestinationsNumber) {
    struct Case {
        Destination d;
        size_t kept;
    } cases[] = {{Destination::reels, 2}, {Destination::launch, 3}, {Destination::walkthrough, 5}};
    for (const Case c : cases) {
        MakeRig rig(22);
        rig.m().setLockedLanes({TrackLane::video});  // nothing is cut
        rig.tapped({3, 7, 11, 15, 19});
        const MadeVideo& made = rig.make(rig.ask(c.d, "Tally"));
        EXPECT_EQ(rig.m().callouts().size(), c.kept) << Destinations::raw(c.d);
        EXPECT_TRUE(madeHas(made.did, "named " + std::to_string(c.kept) + " tapped controls with a callout"))
            << Destinations::raw(c.d);
        EXPECT_TRUE(madeHas(rig.texts(), "Pointing out what's tapped"));
    }
}

TEST(MakeVideo, ALaunchIsExportedSquareFirstAndListedWideFirst) {
    MakeRig rig(30, true);
    const MadeVideo& made = rig.make(rig.ask(Destination::launch, "Tally", "Plan your week"));
    ASSERT_EQ(rig.runner->jobs.size(), 2u);
    EXPECT_EQ(rig.runner->jobs[0].options.aspect, OutputAspect::square);
    EXPECT_EQ(rig.runner->jobs[1].options.aspect, OutputAspect::landscape);
    EXPECT_EQ(made.files, (std::vector<std::filesystem::path>{rig.folder / "Demo \u2013 A launch post 16x9.mp4",
                                                              rig.folder / "Demo \u2013 A launch post 1x1.mp4"}));
    EXPECT_EQ(made.did, (std::vector<std::string>{"kept the 20 s where the most happens", "used the Launch template",
                                                  "titled it \u201CPlan your week\u201D on its opening card",
                                                  "fitted and polished it for each of 16:9, 1:1"}));
    EXPECT_TRUE(made.notes.empty());
    const auto& cards = rig.m().cards();
    EXPECT_EQ(cards.name, "Tally");
    EXPECT_EQ(cards.tagline, "Plan your week");
    EXPECT_TRUE(cards.intro);
    EXPECT_TRUE(cards.outro);
    EXPECT_NE(cards.outroStyle, ostrel::CardStyle::endCard);  // a launch never ends on the end card
    EXPECT_EQ(rig.m().aspect(), OutputAspect::landscape);
    EXPECT_EQ(rig.polishes, 2);
    EXPECT_EQ(rig.texts(), (std::vector<std::string>{"Choosing the best 20 s", "Styling 1x1", "Polishing 1x1",
                                                     "Exporting 1x1", "Styling 16x9", "Polishing 16x9",
                                                     "Exporting 16x9"}));

    // Without a name the headline names the cards and the closing one stays off.
    MakeRig unnamed(30, true);
    const MadeVideo& bare = unnamed.make(unnamed.ask(Destination::launch, std::nullopt, "Plan your week"));
    EXPECT_EQ(bare.notes, std::vector<std::string>{"Give your app's name for the closing card (and the opening one)."});
    EXPECT_EQ(unnamed.m().cards().name, "Plan your week");
    EXPECT_EQ(unnamed.m().cards().tagline, "");
    EXPECT_FALSE(unnamed.m().cards().outro);
}

TEST(MakeVideo, ExportSettingsFollowTheShape) {
    MakeRig store(20);
    store.m().setLockedLanes({TrackLane::video});
    store.f().exports.setCodec(ostrel::OutputCodec::prores4444);
    store.f().exports.setFps(60);
    store.f().exports.setTenBit(true);
    store.m().setTitles({madeTitle("Sign up", 1, 0.4)});
    const MadeVideo& made = store.make(store.ask(Destination::appStore));
    ASSERT_EQ(store.runner->jobs.size(), 2u);
    EXPECT_EQ(store.runner->jobs[0].options.aspect, OutputAspect::appStore1080);
    EXPECT_EQ(store.runner->jobs[1].options.aspect, OutputAspect::appStore886);
    for (const auto& job : store.runner->jobs) {
        EXPECT_EQ(job.options.codec, ostrel::OutputCodec::h264);
        EXPECT_EQ(job.options.fps, 30);
        EXPECT_FALSE(job.options.tenBit);
    }
    EXPECT_EQ(made.files,
              (std::vector<std::filesystem::path>{store.folder / "Demo \u2013 App Store preview appstore-886x1920.mp4",
                                                  store.folder / "Demo \u2013 App Store preview appstore-1080x1920.mp4"}));
    ASSERT_FALSE(made.left.empty());
    for (const auto& issue : made.left)
        EXPECT_TRUE(issue.message.rfind("In appstore-1080x1920: ", 0) == 0 ||
                    issue.message.rfind("In appstore-886x1920: ", 0) == 0)
            << issue.message;

    // ProRes becomes HEVC outside the App Store; one shape leaves the messages as they are.
    MakeRig web(20, true);
    web.f().exports.setCodec(ostrel::OutputCodec::prores4444);
    web.m().setTitles({madeTitle("Sign up", 1, 0.4)});
    const MadeVideo& site = web.make(web.ask(Destination::website));
    ASSERT_EQ(web.runner->jobs.size(), 1u);
    EXPECT_EQ(web.runner->jobs[0].options.codec, ostrel::OutputCodec::hevc);
    for (const auto& issue : site.left) EXPECT_EQ(issue.message.rfind("In ", 0), std::string::npos) << issue.message;
}

// A window left on a batch of other shapes: the run's polish reviews only
// the destination's shapes, and an undo takes its banner and issues away.
TEST(MakeVideo, ItsPolishReviewsTheDestinationsShapesAndUndoTakesItsBannerAway) {
    MakeRig rig(20, true);
    rig.f().exports.setExportMode(ExportMode::batch);
    std::vector<std::vector<OutputAspect>> reviewed;
    rig.f().review.polishRun = [&rig, &reviewed](ostrel::CancelToken) {
        reviewed.push_back(rig.f().polish.ports.reviewInput().otherAspects);
        rig.m().setPolishIssues(std::vector<ostrel::ReviewIssue>(1));
        return rig.polishSays();
    };
    rig.make(rig.ask(Destination::website, "Tally"));
    EXPECT_EQ(reviewed, (std::vector<std::vector<OutputAspect>>{{OutputAspect::landscape}}));
    // Outside the run the export settings' batch counts again.
    EXPECT_GT(rig.f().polish.ports.reviewInput().otherAspects.size(), 1u);

    rig.m().checkpoint();  // the run as one step, as the window folds it
    ASSERT_TRUE(rig.f().scans.directedSummary());
    ASSERT_TRUE(rig.m().canUndo());
    rig.m().undo();
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_FALSE(rig.m().polishIssues());
}

TEST(MakeVideo, AnAppStorePreviewOfTheWrongLengthIsANoteNotAFile) {
    MakeRig rig(40);
    rig.m().setLockedLanes({TrackLane::video});
    const MadeVideo& made = rig.make(rig.ask(Destination::appStore));
    EXPECT_TRUE(made.files.empty());
    EXPECT_TRUE(rig.runner->jobs.empty());
    EXPECT_EQ(made.notes,
              (std::vector<std::string>{
                  "Not exported in appstore-1080x1920: an App Store preview is 15\u201330 s, and this is 40.0 s.",
                  "Not exported in appstore-886x1920: an App Store preview is 15\u201330 s, and this is 40.0 s."}));
}

TEST(MakeVideo, TheHeadlineIsTimedToTheVideo) {
    struct Case {
        Destination d;
        double length, start, duration;
    } cases[] = {
        {Destination::reels, 3, 0, 1.9},      {Destination::reels, 10, 0, 2.6},
        {Destination::appStore, 3, 0.4, 1.5}, {Destination::appStore, 10, 0.4, 3.1},
    };
    for (const Case c : cases) {
        MakeRig rig(c.length);
        const MadeVideo& made = rig.make(rig.ask(c.d, std::nullopt, "Plan ahead"));
        EXPECT_TRUE(madeHas(made.did, "used the Vertical template"));
        EXPECT_TRUE(madeHas(made.did, "titled it \u201CPlan ahead\u201D"));
        ASSERT_FALSE(rig.m().titles().empty());
        const Title& head = rig.m().titles().front();
        EXPECT_EQ(head.text, "Plan ahead");
        EXPECT_DOUBLE_EQ(head.start, c.start) << Destinations::raw(c.d) << " " << c.length;
        EXPECT_NEAR(head.duration, c.duration, 1e-9) << Destinations::raw(c.d) << " " << c.length;
        if (c.d == Destination::reels) {
            EXPECT_EQ(head.animIn, ostrel::TextAnim::none);
        }
    }
}

TEST(MakeVideo, StandInTitlesAndLaterCopiesOfTheHeadlineGo) {
    // Too short for the template to tidy the titles itself.
    MakeRig rig(6, true);
    const Title placeholder = madeTitle("  Your headline");
    rig.m().setTitles({madeTitle("Sign up", 1), placeholder, madeTitle("Planner", 4), madeTitle("Planner!", 3),
                       madeTitle("Planner", 0.2), madeTitle("A second line about it  ")});
    rig.m().select(Selection::title(placeholder.id));
    rig.m().window().setEditingTitle(placeholder.id);
    rig.make(rig.ask(Destination::website, "Tally", "Planner"));
    const auto texts = [](const std::vector<Title>& titles) {
        std::vector<std::string> out;
        for (const auto& t : titles) out.push_back(t.text);
        return out;
    };
    // The first text title took the headline; the later copy went, the earlier one and the other words stayed.
    EXPECT_EQ(texts(rig.m().titles()), (std::vector<std::string>{"Planner", "Planner!", "Planner"}));
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_EQ(rig.m().window().editingTitle(), std::nullopt);
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_EQ(texts(rig.runner->jobs[0].options.titles), texts(rig.m().titles()));
    EXPECT_EQ(rig.m().cards().outroLine, "Planner");

    // A longer video: the copy the template adds for the ending goes too, the end card says it.
    MakeRig longer(30, true);
    longer.make(longer.ask(Destination::website, "Tally", "Planner"));
    EXPECT_EQ(texts(longer.m().titles()), std::vector<std::string>{"Planner"});
}

TEST(MakeVideo, TheExportedTitlesAreRefittedToTheNewShape) {
    MakeRig rig(12);
    Title edge = madeTitle("Sign up", 1, 10);
    edge.x = 0.97f;
    edge.y = 0.4f;
    rig.m().setTitles({edge});
    rig.settle();
    rig.m().resetHistory();
    rig.make(rig.ask(Destination::reels, "Tally"));
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    ASSERT_EQ(rig.runner->jobs[0].options.titles.size(), 1u);
    EXPECT_LT(rig.runner->jobs[0].options.titles[0].x, 0.97f);
    EXPECT_EQ(rig.runner->jobs[0].options.titles, rig.m().titles());
    const auto& steps = rig.m().autoSteps();
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const auto& s) { return s.name == "Fit Text to 9:16"; }));
}

TEST(MakeVideo, AWalkthroughKeepsTheWholeRecording) {
    MakeRig wide(40, true);
    const MadeVideo& made = wide.make(wide.ask(Destination::walkthrough, "Tally", "Plan your week"));
    EXPECT_DOUBLE_EQ(wide.preview->trimEndValue, 40);
    EXPECT_FALSE(wide.m().edits());
    EXPECT_EQ(made.did, (std::vector<std::string>{"used the Showcase template",
                                                  "titled it \u201CPlan your week\u201D on its opening card"}));
    EXPECT_TRUE(made.notes.empty());
    EXPECT_EQ(made.files, std::vector<std::filesystem::path>{wide.folder / "Demo \u2013 A walkthrough.mp4"});

    MakeRig upright(40);
    EXPECT_EQ(upright.make(upright.ask(Destination::walkthrough, std::nullopt, "Plan your week")).did,
              (std::vector<std::string>{"used the Headline template", "titled it \u201CPlan your week\u201D"}));
}

TEST(MakeVideo, TheBrandGivesTheNameTheLogoAndItsLook) {
    MakeRig rig(12);
    Defaults defaults(rig.folder / "settings.json");
    AppWide app(defaults, PresetLibrary{});
    fakes::FixedTitleMeasure measure;
    BrandKitEdits& brand = rig.f().brand;
    brand.ports.app = &app;
    brand.ports.save = [](const PresetLibrary&) { return std::optional<std::string>(); };
    brand.ports.measure = &measure;
    ostrel::BrandKit kit;
    kit.name = "Tally";
    kit.logo = "/brand/icon.png";
    kit.primary = {0.8f, 0.2f, 0.1f};
    brand.setKit(kit);
    const MadeVideo& made = rig.make(rig.ask(Destination::reels));
    EXPECT_TRUE(madeHas(made.did, "ended it on Tally's end card"));
    EXPECT_EQ(made.did.back(), "put it in your brand");
    EXPECT_EQ(rig.m().cards().logo, std::filesystem::path("/brand/icon.png"));
    EXPECT_TRUE(made.notes.empty());
    brand.ports.app = nullptr;

    // No logo anywhere: one note for the end card's icon.
    MakeRig bare(12);
    EXPECT_TRUE(madeHas(bare.make(bare.ask(Destination::reels, "Tally")).notes,
                    "The end card has no icon: give the app's (logo: a picture file, or logo_from_recording: "
                    "[time, x, y, w, h] to cut it from the recording)."));
}

TEST(MakeVideo, AFailedExportEndsTheRunAndKeepsWhatWasWritten) {
    MakeRig rig(30, true);
    rig.runner->failAt = 1;
    rig.start(rig.ask(Destination::launch, "Tally"));
    rig.clock.advance(30);
    ASSERT_TRUE(rig.result);
    ASSERT_FALSE(rig.result->ok());
    EXPECT_EQ(rig.result->error().code, "EXPORT_FAILED");
    EXPECT_FALSE(rig.result->error().message.empty());
    EXPECT_EQ(rig.runner->jobs.size(), 2u);
    EXPECT_EQ(rig.runner->jobs[0].options.aspect, OutputAspect::square);
}

}  // namespace
}  // namespace nimbalo::test
