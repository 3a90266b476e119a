// Captions of a window: generated from voice-overs or the recording through
// the transcriber, added at the playhead, removed, read and written as SRT,
// and one cue edited through its binding.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <fstream>

#include "CaptionRig.h"
#include "OstrelKit/timeline/CaptionSRT.h"
#include "support/TextFiles.h"

namespace nimbalo {
namespace {

using ostrel::CaptionCue;
using ostrel::CaptionError;
using ostrel::TrackLane;
using test::CaptionRig;
using test::cueAt;

std::vector<double> starts(const std::vector<CaptionCue>& cues) {
    std::vector<double> out;
    for (const auto& c : cues) out.push_back(c.start);
    return out;
}

std::vector<double> progressOf(const std::vector<std::optional<ActivityRecord>>& log) {
    std::vector<double> out;
    for (const auto& a : log)
        if (a && a->title == Captions::kGeneratingTitle && a->progress) out.push_back(*a->progress);
    return out;
}

TEST(CaptionGeneration, VoiceOversGiveOneListByStartWithProgressPerClip) {
    CaptionRig rig;
    rig.setCues({cueAt(1, 2, "typed by hand")});
    rig.addVoice("late.m4a", 20);
    rig.addVoice("early.m4a", 5);
    rig.transcriber.answers.insert_or_assign("late.m4a", std::vector<CaptionCue>{cueAt(1, 2, "later")});
    rig.transcriber.answers.insert_or_assign("early.m4a", std::vector<CaptionCue>{cueAt(1, 2, "earlier")});
    rig.m().select(std::nullopt);

    rig.captions().generateCaptions();

    EXPECT_EQ(starts(rig.cues()), (std::vector<double>{6, 21}));
    EXPECT_EQ(rig.cues().front().text, "earlier");
    EXPECT_EQ(progressOf(rig.activityLog), (std::vector<double>{0.05, 0.25, 0.5, 0.75, 1.0}));
    EXPECT_FALSE(rig.m().activity());
    EXPECT_FALSE(rig.m().transcribingCaptions());
    EXPECT_EQ(rig.m().captionStatus(), "Generated 2 captions on device.");
    EXPECT_TRUE(rig.m().captions().enabled);
    EXPECT_EQ(rig.m().selection(), Selection::caption(rig.cues().front().id));
    ASSERT_EQ(rig.transcriber.asked.size(), 2u);
    EXPECT_EQ(rig.transcriber.asked[0].locale, "en-GB");
    EXPECT_EQ(rig.transcriber.asked[0].maxWordsPerCue, 5);
}

TEST(CaptionGeneration, OneCueSaysCaptionWithoutAnS) {
    CaptionRig rig;
    rig.transcriber.answers.insert_or_assign("", std::vector<CaptionCue>{cueAt(3, 4, "hello")});
    rig.captions().generateCaptions();
    EXPECT_EQ(rig.m().captionStatus(), "Generated 1 caption on device.");
    ASSERT_EQ(rig.transcriber.asked.size(), 1u);
    EXPECT_FALSE(rig.transcriber.asked[0].source.file);  // the recording itself
    EXPECT_EQ(starts(rig.cues()), (std::vector<double>{3}));  // recording cues keep their times
}

TEST(CaptionGeneration, VoiceOverTimesLandOnTheTimeline) {
    const struct {
        double speed, start, sourceIn, trimStart, t, want;
    } cases[] = {
        {2, 10, 4, 1, 6, 12},      // 1 + 10 + (6 - 4) / 2
        {0, 10, 4, 1, 6, 19},      // a stopped clip counts as 0.25
        {10, 10, 4, 1, 6, 11.5},   // a racing one as 4
        {NAN, 10, 4, 1, 6, 13},    // not a number: 1
    };
    for (const auto& c : cases) {
        auto clip = ostrel::AudioClip::make("/voice/a.m4a", ostrel::AudioLane::voice, c.start);
        clip.speed = c.speed;
        clip.sourceIn = c.sourceIn;
        EXPECT_DOUBLE_EQ(Captions::onTimeline(c.t, clip, c.trimStart), c.want) << c.speed;
    }
    // Through a generation, words included.
    CaptionRig rig;
    rig.preview->trimStartValue = 1;
    rig.addVoice("v.m4a", 10, 2, 4);
    rig.transcriber.answers.insert_or_assign("v.m4a", std::vector<CaptionCue>{cueAt(6, 8, "word")});
    rig.captions().generateCaptions();
    ASSERT_EQ(rig.cues().size(), 1u);
    EXPECT_DOUBLE_EQ(rig.cues()[0].start, 12);
    EXPECT_DOUBLE_EQ(rig.cues()[0].end, 13);
    EXPECT_DOUBLE_EQ(rig.cues()[0].words[0].start, 12);
    EXPECT_DOUBLE_EQ(rig.cues()[0].words[0].end, 13);
}

TEST(CaptionGeneration, CancellingStopsQuietlyAndLateReportsFindNobody) {
    CaptionRig rig;
    const std::vector<CaptionCue> before{cueAt(1, 2, "mine")};
    rig.setCues(before);
    rig.transcriber.answers.insert_or_assign("", std::vector<CaptionCue>{cueAt(3, 4, "heard")});
    rig.workers.hold = true;
    rig.captions().generateCaptions();
    EXPECT_TRUE(rig.m().transcribingCaptions());
    EXPECT_EQ(rig.m().activity(), (ActivityRecord{Captions::kGeneratingTitle, 0.05}));
    rig.captions().generateCaptions();  // a second one while the first runs does nothing
    ASSERT_EQ(rig.workers.jobs.size(), 1u);

    // The transcription ends, but the window is cancelled before its answer lands.
    rig.workers.runHeld();
    rig.m().cancelActivity();
    EXPECT_EQ(rig.m().captionStatus(), "Stopped.");
    EXPECT_FALSE(rig.m().transcribingCaptions());
    EXPECT_FALSE(rig.notice());
    ASSERT_TRUE(rig.transcriber.lastProgress);
    rig.transcriber.lastProgress(0.7);
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.m().activity());
    EXPECT_EQ(rig.cues(), before);
    EXPECT_EQ(rig.m().captionStatus(), "Stopped.");
}

TEST(CaptionGeneration, TearingTheWindowDownEndsTheTask) {
    CaptionRig rig;
    rig.workers.hold = true;
    rig.captions().generateCaptions();
    EXPECT_EQ(rig.m().tasks().running(), 1u);
    rig.m().tearDown();
    EXPECT_EQ(rig.m().tasks().running(), 0u);
    EXPECT_FALSE(rig.m().transcribingCaptions());
}

TEST(CaptionGeneration, NothingHeardOrFailedKeepsTheCues) {
    const std::vector<CaptionCue> mine{cueAt(1, 2, "mine")};
    const struct {
        const char* name;
        std::optional<CaptionError> error;
        bool twoClips;
        std::string status;
    } cases[] = {
        {"no speech", std::nullopt, false, "No speech was detected in the audio."},
        {"recogniser error", CaptionError::recognizerUnavailable("de-DE"), false,
         CaptionError::recognizerUnavailable("de-DE").description()},
        {"second clip fails", CaptionError::transcriptionFailed("broken"), true,
         CaptionError::transcriptionFailed("broken").description()},
    };
    for (const auto& c : cases) {
        CaptionRig rig;
        rig.setCues(mine);
        rig.addVoice("one.m4a", 0);
        rig.transcriber.answers.insert_or_assign("one.m4a", std::vector<CaptionCue>{cueAt(1, 2, "heard")});
        if (c.twoClips) rig.addVoice("two.m4a", 5);
        if (c.error) rig.transcriber.answers.insert_or_assign(c.twoClips ? "two.m4a" : "one.m4a", base::fail(*c.error));
        else rig.transcriber.answers.erase("one.m4a");
        rig.captions().generateCaptions();
        EXPECT_EQ(rig.cues(), mine) << c.name;
        EXPECT_EQ(rig.m().captionStatus(), c.status) << c.name;
        EXPECT_EQ(rig.notice(), c.status) << c.name;
        EXPECT_FALSE(rig.m().activity()) << c.name;
        EXPECT_FALSE(rig.m().transcribingCaptions()) << c.name;
    }
}

TEST(CaptionGeneration, NoSpokenAudioSaysSoWithoutStarting) {
    CaptionRig rig;
    rig.preview->hasRecordingAudioValue = false;
    rig.captions().generateCaptions();
    const std::string text = "No spoken audio found. Record with audio or add a voice-over clip first.";
    EXPECT_EQ(rig.m().captionStatus(), text);
    EXPECT_EQ(rig.notice(), text);
    EXPECT_TRUE(rig.transcriber.asked.empty());
    EXPECT_FALSE(rig.m().transcribingCaptions());
}

TEST(CaptionEdits, ALockedLaneRefusesGenerateAddAndImportOnly) {
    QTemporaryDir dir;
    CaptionRig rig;
    rig.setCues({cueAt(1, 2, "one"), cueAt(3, 4, "two"), cueAt(5, 6, "three")});
    rig.m().setLocked(TrackLane::captions, true);
    const std::string lock = "Captions is locked. Unlock it beside its name on the timeline to change it.";
    const auto refused = [&](const char* what, const std::function<void()>& act) {
        rig.m().window().setTimelineNotice(std::nullopt);
        act();
        EXPECT_EQ(rig.notice(), lock) << what;
        EXPECT_EQ(rig.cues().size(), 3u) << what;
    };
    refused("generate", [&] { rig.captions().generateCaptions(); });
    refused("add", [&] { rig.captions().addCaptionCue(); });
    refused("import", [&] { rig.captions().importCaptionsSRT(); });
    EXPECT_TRUE(rig.transcriber.asked.empty());
    EXPECT_TRUE(rig.panels.opened.empty());

    rig.panels.saveTarget = std::filesystem::path(dir.path().toStdString()) / "out.srt";
    rig.captions().exportCaptionsSRT();
    EXPECT_EQ(rig.notice(), "Saved out.srt.");
    rig.captions().removeCaptionCue(rig.cues()[0].id);
    EXPECT_EQ(rig.cues().size(), 2u);
    rig.captions().clearCaptions();
    EXPECT_TRUE(rig.cues().empty());
}

TEST(CaptionEdits, AddingStaysInsideTheRecording) {
    const struct {
        double playhead, duration, start, end;
    } cases[] = {{9.8, 10, 9.5, 10}, {0.1, 0.2, 0, 0.3}, {3, 30, 3, 5.5}, {-2, 30, 0, 2.5}};
    for (const auto& c : cases) {
        CaptionRig rig;
        rig.preview->timeValue = c.playhead;
        rig.preview->durationValue = c.duration;
        rig.m().window().setShowInspector(false);
        rig.captions().addCaptionCue();
        ASSERT_EQ(rig.cues().size(), 1u);
        const CaptionCue& cue = rig.cues()[0];
        EXPECT_DOUBLE_EQ(cue.start, c.start) << c.playhead;
        EXPECT_DOUBLE_EQ(cue.end, c.end) << c.playhead;
        EXPECT_EQ(cue.text, "Your caption here");
        ASSERT_EQ(cue.words.size(), 3u);
        EXPECT_DOUBLE_EQ(cue.words[0].start, c.start);  // the template's spacing, even when cut short
        EXPECT_NEAR(cue.words[2].end, c.start + 2.5, 1e-9);
        EXPECT_EQ(rig.m().selection(), Selection::caption(cue.id));
        EXPECT_TRUE(rig.m().window().showInspector());
    }
    // Twice at one playhead: the newer after the older.
    CaptionRig rig;
    rig.preview->timeValue = 4;
    rig.captions().addCaptionCue();
    const auto first = rig.cues()[0].id;
    rig.captions().addCaptionCue();
    ASSERT_EQ(rig.cues().size(), 2u);
    EXPECT_EQ(rig.cues()[0].id, first);
}

TEST(CaptionEdits, RemovingDropsTheCueFromBothSelections) {
    CaptionRig rig;
    rig.setCues({cueAt(1, 2, "one"), cueAt(3, 4, "two"), cueAt(5, 6, "three")});
    const auto one = rig.cues()[0].id, two = rig.cues()[1].id;
    rig.m().setSelection({Selection::caption(one), Selection::caption(two)});
    const auto primary = rig.m().selection();
    ASSERT_TRUE(primary);
    const auto other = primary->id == one ? two : one;
    rig.captions().removeCaptionCue(primary->id);
    EXPECT_FALSE(rig.m().selection());
    rig.m().setSelection({Selection::caption(rig.cues()[0].id), Selection::caption(other)});
    rig.captions().removeCaptionCue(other);
    for (const auto& s : rig.m().allSelected()) EXPECT_NE(s.id, other);
    EXPECT_EQ(rig.cues().size(), 1u);
    rig.clock.advance(1.0);
    const auto history = rig.m().history().size();
    rig.captions().removeCaptionCue(ostrel::Uuid::random());  // no such cue: nothing, not even a step
    rig.clock.advance(1.0);
    EXPECT_EQ(rig.m().history().size(), history);
}

struct FileRig : CaptionRig {
    QTemporaryDir dir;
    std::filesystem::path file(const char* name) { return std::filesystem::path(dir.path().toStdString()) / name; }
    void write(const char* name, const std::string& bytes) { std::ofstream(file(name), std::ios::binary) << bytes; }
};

TEST(CaptionFiles, ImportReadsCuesOrSaysWhy) {
    const struct {
        std::string bytes;
        std::string notice;
        std::string status;
    } cases[] = {
        {"1\n00:00:01,000 --> 00:00:02,000\nHello there\n", "", "Imported 1 captions from a.srt."},
        {"1\n00:00:01,000 --> 00:00:02,000\nCaf\xe9\n", "Couldn't read a.srt.", ""},
        {"just some words\n", "No caption cues were found in a.srt.", ""},
    };
    for (const auto& c : cases) {
        FileRig rig;
        const std::vector<CaptionCue> mine{cueAt(7, 8, "mine")};
        rig.setCues(mine);
        rig.write("a.srt", c.bytes);
        rig.panels.openFiles = {rig.file("a.srt")};
        rig.captions().importCaptionsSRT();
        ASSERT_EQ(rig.panels.opened.size(), 1u);
        EXPECT_EQ(rig.panels.opened[0].message, "Choose an SRT or WebVTT caption file");
        EXPECT_EQ(rig.panels.opened[0].kinds, FileKinds::captions);
        EXPECT_EQ(rig.m().captionStatus(), c.status) << c.bytes;
        if (c.notice.empty()) {
            ASSERT_EQ(rig.cues().size(), 1u);
            EXPECT_EQ(rig.cues()[0].text, "Hello there");
        } else {
            EXPECT_EQ(rig.notice(), c.notice);
            EXPECT_EQ(rig.cues(), mine);
        }
    }
}

TEST(CaptionFiles, ExportWritesTheCuesAsSrt) {
    FileRig rig;
    rig.setCues({cueAt(3, 4, "second"), cueAt(1, 2, "first")});
    rig.panels.saveTarget = rig.file("a.srt");
    rig.captions().exportCaptionsSRT();
    ASSERT_EQ(rig.panels.saves.size(), 1u);
    EXPECT_EQ(rig.panels.saves[0].type, SaveType::srt);
    EXPECT_EQ(rig.panels.saves[0].name, "Take 3.srt");
    EXPECT_EQ(slurp(rig.file("a.srt")), ostrel::CaptionSRT::format(rig.cues()));
    EXPECT_EQ(rig.notice(), "Saved a.srt.");

    rig.panels.saveTarget = rig.file("missing") / "a.srt";
    rig.captions().exportCaptionsSRT();
    EXPECT_EQ(rig.notice(), "Couldn't save a.srt.");
    EXPECT_FALSE(std::filesystem::exists(rig.file("missing")));
}

TEST(CaptionBinding, NewTextSpreadsWordsAndNewTimesStretchThem) {
    CaptionRig rig;
    CaptionCue shortCue = cueAt(4, 4.05, "x");
    rig.setCues({shortCue});
    auto cue = rig.captions().binding(shortCue.id);
    ASSERT_TRUE(cue);
    auto v = cue->get();
    v.text = "two  words";
    cue->set(v);
    ASSERT_EQ(rig.cues()[0].words.size(), 2u);
    EXPECT_DOUBLE_EQ(rig.cues()[0].words[0].start, 4);
    EXPECT_DOUBLE_EQ(rig.cues()[0].words[1].start, 4.05);  // spread over 0.1 s
    EXPECT_DOUBLE_EQ(rig.cues()[0].words[1].end, 4.1);

    CaptionRig other;
    other.setCues({CaptionCue::make(ostrel::Uuid::random(), 2, 4, "a b",
                                    {ostrel::CaptionWord{"a", 2, 3}, ostrel::CaptionWord{"b", 3, 4}})});
    auto timed = other.captions().binding(other.cues()[0].id);
    auto w = timed->get();
    w.end = 6;
    w.words.clear();  // what the control hands in is not what is kept
    timed->set(w);
    ASSERT_EQ(other.cues()[0].words.size(), 2u);
    EXPECT_DOUBLE_EQ(other.cues()[0].words[1].start, 4);
    EXPECT_DOUBLE_EQ(other.cues()[0].words[1].end, 6);

    // Gone: reads the cue as it was, writes nothing.
    const auto id = other.cues()[0].id;
    other.captions().removeCaptionCue(id);
    EXPECT_EQ(timed->get().id, id);
    timed->set(w);
    EXPECT_TRUE(other.cues().empty());
    EXPECT_FALSE(other.captions().binding(id));
}

}  // namespace
}  // namespace nimbalo
