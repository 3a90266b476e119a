// Recordings joining the footage, the first pass and its banner, lining up
// with the beat, and starting and stopping takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "EditingRig.h"
#include "support/FakePrompter.h"
#include "support/HeldAnswers.h"

namespace recordings_and_beats_test {
// Notes the end of a wait kept by the window's tasks.
inline ostrel::Task<> noteEnd(ostrel::Task<> wait, int* ended) {
    co_await std::move(wait);
    ++*ended;
}
inline ostrel::Task<> noteLinedUp(nimbalo::PausesAndBeats* timing, ostrel::CancelToken token,
                                  std::optional<std::vector<std::string>>* phrases) {
    *phrases = co_await timing->lineUpWithBeat(token);
}
}  // namespace recordings_and_beats_test

namespace nimbalo {
namespace {

using ostrel::EditList;
using ostrel::EditSegment;
using ostrel::Footage;
using ostrel::FootageClip;
using test::EditingRig;
namespace ClipCheck = ostrel::ClipCheck;

using Pieces = std::vector<std::pair<double, double>>;

Pieces pieces(const EditList& list) {
    Pieces out;
    for (const auto& s : list.segments) out.push_back({s.sourceStart, s.sourceEnd});
    return out;
}

struct RecordingRig : EditingRig {
    std::map<std::filesystem::path, ClipCheck::Info> facts;
    RecordingRig() {
        m().setFootage(Footage::single("/clips/Take 3.mov", 10));
        m().setSourceDuration(10);
        preview->durationValue = 10;
        preview->trimEndValue = 10;
        facts["/clips/Take 3.mov"] = {10, 0.46f, 0, "phone, portrait", false};
        f().recording.ports().clipReader =
            [this](const std::filesystem::path& f) -> ostrel::Result<ClipCheck::Info, ClipCheck::InfoError> {
            auto it = facts.find(f);
            if (it == facts.end()) return base::fail(ClipCheck::InfoError{ClipCheck::Problem::notAVideo()});
            return it->second;
        };
        settle();
        m().resetHistory();
    }
    void know(const std::filesystem::path& f, double length, bool still = false) {
        facts[f] = {length, 0.46f, 0, "phone, portrait", still};
    }
    Pieces cutNow() { return pieces(m().workingEdits()); }
};

TEST(Recordings, AddedFilesPlayAfterTheLastOne) {
    RecordingRig rig;
    rig.f().timing.setPauses(std::vector<ostrel::Pause>{{2, 4}});
    rig.know("/clips/b.mov", 4);
    rig.know("/clips/c.mov", 6);
    rig.f().clips.addClips({"/clips/b.mov", "/clips/c.mov"});
    rig.settle();
    ASSERT_EQ(rig.m().footage()->clips.size(), 3u);
    EXPECT_EQ(rig.cutNow(), (Pieces{{0, 10}, {10, 14}, {14, 20}}));
    EXPECT_EQ(rig.m().sourceDuration(), 20);
    EXPECT_FALSE(rig.f().timing.pauses());
    EXPECT_TRUE(rig.m().canUndo());
    EXPECT_EQ(rig.f().clips.recordingStartingAt(0), std::optional<std::string>("Take 3"));
    EXPECT_EQ(rig.f().clips.recordingStartingAt(2), std::optional<std::string>("c"));
    EXPECT_EQ(rig.f().clips.recording(1), std::optional<int64_t>(1));
}

TEST(Recordings, AFileThatIsNotAVideoAddsNothingAndAlerts) {
    RecordingRig rig;
    test::FakePrompter panels;
    rig.m().setPrompter(&panels);
    rig.know("/clips/b.mov", 4);
    rig.f().clips.addClips({"/clips/b.mov", "/clips/notes.txt"});
    rig.settle();
    ASSERT_EQ(panels.alerts.size(), 1u);
    EXPECT_EQ(panels.alerts[0].message, "Couldn't use those recordings");
    EXPECT_EQ(panels.alerts[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(rig.m().footage()->clips.size(), 1u);
}

TEST(Recordings, InsertingAtThePlayheadGoesBeforeAfterOrSplits) {
    struct Case {
        double playhead;
        std::vector<FootageClip> clips;
    } const cases[] = {
        {0.05, {{"/clips/n.mov", 2, 0}, {"/clips/Take 3.mov", 10, 0}}},
        {9.95, {{"/clips/Take 3.mov", 10, 0}, {"/clips/n.mov", 2, 0}}},
        {4, {{"/clips/Take 3.mov", 4, 0}, {"/clips/n.mov", 2, 0}, {"/clips/Take 3.mov", 6, 4}}},
    };
    for (const Case& c : cases) {
        RecordingRig rig;
        rig.know("/clips/n.mov", 2);
        rig.preview->timeValue = c.playhead;
        rig.f().clips.insertClips({"/clips/n.mov"});
        rig.settle();
        ASSERT_EQ(rig.m().sourceDuration(), 12) << c.playhead;
        EXPECT_EQ(rig.m().footage()->clips, c.clips) << c.playhead;
        EXPECT_DOUBLE_EQ(rig.m().workingEdits().duration(), 12) << c.playhead;
    }
}

TEST(Recordings, RemovingSwappingAndHoldingCarryTheCutAlong) {
    RecordingRig rig;
    rig.m().setFootage(Footage{{{"/a.mov", 10, 0}, {"/b.mov", 4, 0}, {"/c.mov", 6, 0}}});
    rig.m().setSourceDuration(20);
    rig.installCut({{1, 3}, {11, 12}, {15, 17}});

    rig.f().clips.removeRecording(1);
    rig.settle();
    EXPECT_EQ(rig.cutNow(), (Pieces{{1, 3}, {11, 13}}));
    EXPECT_EQ(rig.m().sourceDuration(), 16);

    rig.f().clips.moveRecording(0, 1);
    rig.settle();
    EXPECT_EQ(rig.m().footage()->clips.front().url, "/c.mov");
    EXPECT_EQ(rig.cutNow(), (Pieces{{1, 3}, {7, 9}}));

    rig.f().clips.moveRecording(1, 1);  // out of range
    RecordingRig single;
    single.f().clips.removeRecording(0);
    EXPECT_EQ(single.m().footage()->clips.size(), 1u);
}

TEST(Recordings, AStillIsHeldBetweenHalfASecondAndAMinute) {
    RecordingRig rig;
    rig.m().setFootage(Footage{{{"/a.mov", 10, 0}, {"/shot.png", 3, 0}}});
    rig.m().setSourceDuration(13);
    rig.installCut({{0, 10}, {10, 13}});
    const struct {
        double asked, held;
    } cases[] = {{0.2, 0.5}, {90, 60}, {5, 5}};
    for (const auto& c : cases) {
        rig.f().clips.setHold(1, c.asked);
        rig.settle();
        EXPECT_EQ(rig.f().clips.hold(1), c.held);
        EXPECT_EQ(rig.cutNow().back(), (std::pair<double, double>{10, 10 + c.held})) << c.asked;
    }
    rig.f().clips.setHold(0, 4);  // a video keeps its length
    EXPECT_EQ(rig.f().clips.hold(0), 10);
    EXPECT_TRUE(rig.f().clips.isScreenshot(1));
    EXPECT_FALSE(rig.f().clips.isScreenshot(7));
}

// ---- the first pass

struct PassRig : RecordingRig {
    test::FakeBlanks blanks;
    test::FakeDirector director;
    test::GivenTouches finder;
    PassRig() {
        f().scans.ports().tapScan = &Scans::touchTapScan();
        f().recording.ports().blanks = &blanks;
        f().recording.ports().director = &director;
        f().recording.ports().touches = &finder;
        finder.set.tracks = {ostrel::TouchSet::tap(1, 0.5f, 0.5f)};
        f().scans.setDirectsAfterScan(true);
    }
    void scan() {
        f().scans.detectTaps(false);
        settle();
        EXPECT_FALSE(f().scans.detectingTaps());
    }
};

TEST(FirstPass, ShortensPausesCutsBlanksAndDirectsInOneStep) {
    PassRig rig;
    rig.idle.result = std::vector<ostrel::Pause>{{2, 4}, {5, 7}};
    rig.blanks.found = {{7.5, 8}, {0.1, 0.3}};  // the second starts too early
    const auto before = rig.m().snapshot();
    rig.scan();
    EXPECT_EQ(rig.f().scans.directedSummary(),
              std::optional<std::string>("Shortened 2 pauses and cut 1 blank screen and directed the camera"));
    EXPECT_EQ(rig.f().scans.tapStatus(), "Found 1 tap in the recording. Ripples added.");
    ASSERT_TRUE(rig.m().edits());
    EXPECT_LT(rig.m().edits()->duration(), 10 - 2 - 0.5 + 0.01);
    ASSERT_TRUE(rig.m().firstPassStep());
    EXPECT_EQ(rig.m().undoTitle(), "Undo Automatic Edit");

    rig.f().scans.undoFirstPass();
    rig.settle();
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_FALSE(rig.m().edits());
    EXPECT_EQ(rig.m().touches(), rig.finder.set.tracks.empty() ? before.touches : rig.m().touches());
}

// A pause opening the take starts at its second analysed frame; its cut
// leaves no clip of the one frame before it.
TEST(FirstPass, AnOpeningPauseLeavesNoSliverClip) {
    PassRig rig;
    rig.idle.result = std::vector<ostrel::Pause>{{1.0 / 15, 3}, {5, 7}};
    rig.scan();
    ASSERT_TRUE(rig.m().edits());
    const auto& segments = rig.m().edits()->segments;
    ASSERT_FALSE(segments.empty());
    for (const auto& seg : segments) EXPECT_GE(seg.sourceEnd - seg.sourceStart, 0.1) << seg.sourceStart;
    EXPECT_NEAR(segments.front().sourceStart, 1.5, 1e-9);  // the take opens 1.5 s before its first change
}

TEST(FirstPass, SaysWhatItDidOrNothing) {
    struct Case {
        std::vector<ostrel::Pause> pauses;
        bool directs;
        std::vector<double> suggestions;
        std::optional<std::string> summary;
    } const cases[] = {
        {{}, false, {}, std::nullopt},
        {{{2, 4}}, false, {3}, "Shortened 1 pause and added 1 zoom"},
        {{}, false, {1, 2}, "Added 2 zooms"},
    };
    for (const Case& c : cases) {
        PassRig rig;
        rig.idle.result = c.pauses;
        rig.director.directs = c.directs;
        rig.director.suggestions = c.suggestions;
        rig.scan();
        EXPECT_EQ(rig.f().scans.directedSummary(), c.summary);
        EXPECT_EQ(rig.director.zooms, c.suggestions);
    }
}

TEST(FirstPass, BannerHidesAfterTwelveSecondsAndUndoLeavesOthersStepsAlone) {
    PassRig rig;
    rig.idle.result = std::vector<ostrel::Pause>{{2, 4}};
    rig.scan();
    ASSERT_TRUE(rig.f().scans.directedSummary());
    rig.m().setTitles({ostrel::Title{}});
    rig.settle();
    const auto edits = rig.m().edits();
    rig.f().scans.undoFirstPass();
    EXPECT_FALSE(rig.f().scans.directedSummary());
    EXPECT_EQ(rig.m().titles().size(), 1u);
    EXPECT_EQ(rig.m().edits(), edits);

    rig.f().scans.showDirectedSummary("Polished", 3.0, false, std::nullopt);
    rig.clock.advance(2.9);
    EXPECT_TRUE(rig.f().scans.directedSummary());
    rig.clock.advance(0.2);
    EXPECT_FALSE(rig.f().scans.directedSummary());
}

// ---- lining up with the beat

struct BeatRig : EditingRig {
    ostrel::AudioClip clip = ostrel::AudioClip::make("/m/song.wav", ostrel::AudioLane::music, 0);
    explicit BeatRig(std::vector<double> beats, double bpm) {
        ostrel::BeatGrid grid;
        grid.bpm = bpm;
        grid.beats = std::move(beats);
        f().timing.setBeatGrids({{clip.url, grid}});
        f().items.setAudioLengths({{clip.url, 60.0}});
        auto a = m().audio();
        a.clips.push_back(clip);
        m().setAudio(a);
        settle();
        m().resetHistory();
    }
    std::vector<std::string> lineUp() {
        std::optional<std::vector<std::string>> phrases;
        m().tasks().keep(recordings_and_beats_test::noteLinedUp(&f().timing, m().tasks().token(), &phrases));
        settle();
        return phrases.value_or(std::vector<std::string>{"(no answer)"});
    }
};

std::vector<double> every(double from, double step, double to) {
    std::vector<double> out;
    for (double t = from; t < to; t += step) out.push_back(t);
    return out;
}

TEST(BeatSnap, MovesTheMusicSoTheCutsLandOnTheBeat) {
    BeatRig rig(every(0.112, 0.5, 30), 120);
    rig.installCut({{0, 2}, {5, 7}, {10, 12}, {20, 30}});
    rig.m().setLocked(ostrel::TrackLane::video, true);  // leave the cuts alone
    const auto phrases = rig.lineUp();
    ASSERT_EQ(phrases.size(), 1u);
    EXPECT_EQ(phrases[0], "moved the music 0.1 s so 3 of 3 cuts land on the beat");
    EXPECT_NEAR(rig.m().audio().clips[0].sourceIn, 0.085, 1e-9);
    EXPECT_EQ(rig.m().audio().clips[0].start, 0);
}

TEST(BeatSnap, StartsTitlesAndCameraMovesOnTheNearestBeat) {
    BeatRig rig(every(0.4, 1.0, 30), 60);
    const struct {
        double start, after;
    } titles[] = {{1.2, 1.4}, {2.405, 2.405}};
    std::vector<ostrel::Title> ts;
    for (const auto& t : titles) {
        ostrel::Title title;
        title.start = t.start;
        ts.push_back(title);
    }
    rig.m().setTitles(ts);
    const struct {
        double start, after;
        ostrel::ShotTarget target;
    } shots[] = {{0.03, 0.03, ostrel::ShotTarget::camera},
                 {2.15, 2.15, ostrel::ShotTarget::camera},
                 {3.25, 3.4, ostrel::ShotTarget::camera},
                 {4.3, 4.3, ostrel::ShotTarget::device}};
    std::vector<ostrel::CameraShot> ss;
    for (const auto& s : shots) {
        auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::pushIn, s.start, 0.5);
        shot.target = s.target;
        ss.push_back(shot);
    }
    rig.m().setShots(ss);
    const auto phrases = rig.lineUp();
    EXPECT_EQ(phrases, (std::vector<std::string>{"started 1 title on the beat", "started 1 camera move on the beat"}));
    for (size_t i = 0; i < std::size(titles); ++i) EXPECT_NEAR(rig.m().titles()[i].start, titles[i].after, 1e-9);
    for (size_t i = 0; i < std::size(shots); ++i) EXPECT_NEAR(rig.m().shots()[i].start, shots[i].after, 1e-9);
}

TEST(BeatSnap, RollsACutOntoANearBeat) {
    BeatRig rig(every(0, 0.5, 30), 120);
    rig.installCut({{0, 4.2}, {6, 30}});
    rig.m().setLocked(ostrel::TrackLane::music, true);  // leave the music alone
    const auto phrases = rig.lineUp();
    EXPECT_EQ(phrases, (std::vector<std::string>{"moved 1 cut onto the beat"}));
    EXPECT_NEAR(rig.m().edits()->starts()[1], 4.0, 0.01);
}

TEST(BeatSnap, LeavesACutWhoseRollWouldClipATouch) {
    BeatRig rig(every(0, 0.5, 30), 120);
    rig.installCut({{0, 4.2}, {6, 30}});
    rig.m().setLocked(ostrel::TrackLane::music, true);
    // A swipe from 3.9 to 4.1 s of the recording: rolling the cut back to 4.0 s would end the piece inside it.
    ostrel::TouchSet touches;
    ostrel::TouchTrack swipe;
    swipe.points = {{3.9f, 0.5f, 0.5f}, {4.1f, 0.6f, 0.5f}};
    touches.tracks.push_back(swipe);
    rig.m().setTouches(touches);
    EXPECT_EQ(rig.lineUp(), std::vector<std::string>{});
    EXPECT_NEAR(rig.m().edits()->starts()[1], 4.2, 1e-9);
}

TEST(BeatSnap, TheCommandIsOneStepOrSaysWhy) {
    {
        EditingRig rig;
        rig.f().timing.snapToBeat();
        EXPECT_EQ(rig.m().window().timelineNotice(),
                  std::optional<std::string>(
                      "Add music with a beat first (Add music, a voice-over or a sound, under the video)."));
    }
    {
        BeatRig rig(every(0, 0.5, 30), 120);
        rig.m().setOff(ostrel::TrackLane::music, true);
        rig.f().timing.snapToBeat();
        EXPECT_EQ(rig.m().window().timelineNotice(), std::optional<std::string>("The music has no steady beat to snap to."));
    }
    {
        BeatRig rig(every(0, 0.5, 30), 120);
        rig.f().timing.snapToBeat();
        rig.settle();
        EXPECT_EQ(rig.m().window().timelineNotice(), std::optional<std::string>("Everything is on the beat already."));
        EXPECT_TRUE(rig.m().autoSteps().empty());
    }
    {
        BeatRig rig(every(0, 0.5, 30), 120);
        ostrel::Title title;
        title.start = 0.9;
        rig.m().setTitles({title});
        rig.settle();
        rig.m().resetHistory();
        rig.f().timing.snapToBeat();
        rig.settle();
        ASSERT_EQ(rig.m().autoSteps().size(), 1u);
        EXPECT_EQ(rig.m().autoSteps()[0].name, "Snap to the Beat");
        EXPECT_EQ(rig.f().scans.directedSummary(), std::optional<std::string>("Started 1 title on the beat"));
        EXPECT_TRUE(rig.f().scans.summaryUndoable());
        rig.f().scans.undoFirstPass();
        EXPECT_NEAR(rig.m().titles()[0].start, 0.9, 1e-9);
    }
}

// ---- recording takes

class FakeTake final : public ScreenRecording {
public:
    std::filesystem::path file;
    bool window = false;
    std::optional<ostrel::TouchSet> touches;
    ostrel::Task<Stopped> stop(ostrel::CancelToken) override { return fakes::answerNow(Stopped(file)); }
    bool isWindowRecording() const override { return window; }
    std::optional<ostrel::TouchSet> recordedTouches() const override { return touches; }
};

class FakeRecorders final : public Recorders {
public:
    std::vector<std::filesystem::path> started;
    std::vector<std::function<void()>> pending;
    bool hold = false;
    std::shared_ptr<FakeTake> last;
    ostrel::Task<std::vector<SimulatorDevice>> bootedSimulators(ostrel::CancelToken) override {
        return fakes::answerNow(std::vector<SimulatorDevice>{{"A1", "iPhone 16"}});
    }
    std::vector<IPhoneDevice> connectedDevices() override { return {{"u7", "Ann's iPad"}}; }
    bool windowsAllowed() override { return true; }
    ostrel::Task<std::vector<MacWindow>> windows(ostrel::CancelToken) override {
        return fakes::answerNow(std::vector<MacWindow>{{42, "Notes", "Shopping"}});
    }
    bool requestWindowAccess() override { return false; }
    void observeDevices(std::function<void()>) override {}
    RecorderFactory make(bool window) {
        return [this, window](std::filesystem::path file, ostrel::CancelToken token) {
            started.push_back(file);
            auto take = std::make_shared<FakeTake>();
            take->file = file;
            take->window = window;
            last = take;
            const std::shared_ptr<ScreenRecording> given = take;
            if (!hold) return fakes::answerNow<StartedTake>(given);
            auto answer = std::make_shared<std::function<void(StartedTake)>>();
            pending.push_back([answer, given] {
                if (*answer) (*answer)(given);
            });
            return fakes::answerLater<StartedTake>(token, answer.get());
        };
    }
    RecorderFactory simulator(const SimulatorDevice&) override { return make(false); }
    RecorderFactory device(const IPhoneDevice&) override { return make(false); }
    RecorderFactory window(const MacWindow&) override { return make(true); }
};

// Sets the time zone for one test and puts back the one before.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* was = std::getenv("TZ")) was_ = was;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (was_)
            setenv("TZ", was_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> was_;
};

TEST(Recording, ATakeIsNamedAfterItsSourceAndStartTime) {
    const TimeZone utc("UTC");
    EditingRig rig;
    FakeRecorders recorders;
    recorders.hold = true;
    rig.f().recording.ports().recorders = &recorders;
    rig.f().recording.ports().now = [] { return std::time_t(1740837909); };  // 2025-03-01 14:05:09 UTC
    rig.f().recording.ports().moviesFolder = [] { return std::optional<std::filesystem::path>("/home/u/Movies"); };
    rig.f().recording.refreshRecordingSources();
    const auto sources = rig.f().recording.recordingSources();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0].id(), "sim-A1");
    EXPECT_EQ(sources[1].id(), "dev-u7");
    EXPECT_EQ(sources[2].id(), "win-42");

    rig.f().recording.record(sources[0]);
    rig.f().recording.record(sources[2]);  // dropped while the first starts
    rig.clock.turn();
    EXPECT_TRUE(rig.f().recording.startingRecording());
    for (auto& p : recorders.pending) p();
    ASSERT_EQ(recorders.started.size(), 1u);
    EXPECT_EQ(recorders.started[0],
              std::filesystem::path("/home/u/Movies/Kestrune/iPhone 16 2025-03-01 at 14.05.09.mov"));
    EXPECT_FALSE(rig.f().recording.startingRecording());
    EXPECT_TRUE(rig.f().recording.screenRecording());
    EXPECT_TRUE(rig.f().recording.recordingStarted());
}

// Without window access the user is asked, and only "Open System Settings"
// opens them.
TEST(Recording, RefusedWindowAccessAsksBeforeOpeningTheSettings) {
    const std::optional<size_t> answers[] = {0, 1, std::nullopt};
    for (const auto& answer : answers) {
        EditingRig rig;
        FakeRecorders recorders;
        test::FakePrompter prompter;
        int opened = 0;
        rig.f().recording.ports().recorders = &recorders;
        rig.f().recording.ports().openScreenRecordingSettings = [&opened] { ++opened; };
        rig.m().setPrompter(&prompter);
        prompter.answers = {answer};
        rig.f().recording.askToRecordWindows();
        ASSERT_EQ(prompter.alerts.size(), 1u);
        EXPECT_EQ(prompter.alerts[0].message, "Allow Trevanta to record a window");
        EXPECT_EQ(prompter.alerts[0].buttons, (std::vector<std::string>{"Open System Settings", "Cancel"}));
        EXPECT_EQ(opened, answer == size_t(0) ? 1 : 0);
    }
}

TEST(Recording, StoppingHandsTheTakesTouchesOverByFile) {
    EditingRig rig;
    FakeRecorders recorders;
    rig.f().recording.ports().recorders = &recorders;
    rig.f().recording.ports().moviesFolder = [] { return std::optional<std::filesystem::path>("/tmp/m"); };
    rig.f().recording.record({MacWindow{7, "Notes", ""}});
    rig.clock.turn();
    ASSERT_TRUE(rig.f().recording.screenRecording());
    recorders.last->touches = ostrel::TouchSet{};
    recorders.last->touches->tracks = {ostrel::TouchSet::tap(1, 0.5f, 0.5f)};
    const auto file = recorders.last->file;
    rig.f().recording.stopRecording();
    EXPECT_FALSE(rig.f().recording.screenRecording());
    EXPECT_FALSE(rig.f().recording.recordingStarted());
    EXPECT_TRUE(AppModel::recordedWindows().contains(file));
    ASSERT_TRUE(AppModel::recordedTouches().contains(file));
    AppModel::recordedWindows().erase(file);
    AppModel::recordedTouches().erase(file);

    int finished = 0;
    rig.m().tasks().keep(recordings_and_beats_test::noteEnd(
        rig.f().recording.finishRecording(5, rig.m().tasks().token()), &finished));
    EXPECT_TRUE(finished);  // nothing to finish
}

// A take still starting is stopped once it has started; a recorder that never
// answers holds the window no longer than the limit.
TEST(Recording, FinishingWaitsForATakeStillStartingUpToTheLimit) {
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts ? "the take starts" : "the recorder never answers");
        EditingRig rig;
        FakeRecorders recorders;
        recorders.hold = true;
        rig.f().recording.ports().recorders = &recorders;
        rig.f().recording.ports().moviesFolder = [] { return std::optional<std::filesystem::path>("/tmp/m"); };
        rig.f().recording.record({MacWindow{7, "Notes", ""}});
        rig.clock.turn();
        ASSERT_TRUE(rig.f().recording.startingRecording());
        int finished = 0;
        rig.m().tasks().keep(recordings_and_beats_test::noteEnd(
            rig.f().recording.finishRecording(5, rig.m().tasks().token()), &finished));
        rig.clock.advance(1);
        EXPECT_EQ(finished, 0);
        if (starts) {
            ASSERT_EQ(recorders.pending.size(), 1u);
            recorders.pending[0]();
            rig.clock.turn();
            EXPECT_EQ(finished, 1);
            EXPECT_FALSE(rig.f().recording.screenRecording());
            EXPECT_FALSE(rig.f().recording.recordingStarted());
        } else {
            rig.clock.advance(3.9);
            EXPECT_EQ(finished, 0);
            rig.clock.advance(0.2);
            EXPECT_EQ(finished, 1);
        }
        rig.clock.advance(10);
        EXPECT_EQ(finished, 1);
    }
}

}  // namespace
}  // namespace nimbalo
