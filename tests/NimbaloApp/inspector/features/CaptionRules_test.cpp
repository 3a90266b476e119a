// The caption views' rules: a cue's "Starts" and "Lasts" on the output
// clock and inside the recording, the preset as its own undo step, and the
// section's status line.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/features/CaptionRules.h"

namespace nimbalo {
namespace {

using ostrel::CaptionCue;
namespace caprules = captionrules;

struct CueRig : test::ModelRig {
    ostrel::Uuid id;
    explicit CueRig(double start, double end) {
        auto track = m().captions();
        const double mid = (start + end) / 2;
        track.cues = {CaptionCue::make(ostrel::Uuid::random(), start, end, "hello there",
                                       {ostrel::CaptionWord{"hello", start, mid}, ostrel::CaptionWord{"there", mid, end}})};
        id = track.cues[0].id;
        m().setCaptions(track);
    }
    Binding<CaptionCue> cue() { return *f().captions.binding(id); }
    const CaptionCue& stored() { return m().captions().cues.at(0); }
};

TEST(CaptionRules, LastsRunsFromAShortCueToTwelveSecondsAtMost) {
    const struct {
        double recording;
        ValueRange range;
    } cases[] = {{8, {0.15f, 8}}, {30, {0.15f, 12}}, {0.3, {0.15f, 0.5f}}};
    for (const auto& c : cases) EXPECT_EQ(caprules::lastsRange(c.recording), c.range) << c.recording;
}

TEST(CaptionRules, StartsCountsTheIntroAndKeepsTheCueInsideTheRecording) {
    const double lead = caprules::lead(ostrel::CardTiming(10, 2));
    EXPECT_DOUBLE_EQ(lead, 1.5);
    EXPECT_DOUBLE_EQ(caprules::lead(ostrel::CardTiming(10, 0.4)), 0);
    CueRig rig(3, 4);
    auto starts = caprules::starts(rig.cue(), lead, 8);
    EXPECT_FLOAT_EQ(starts.get(), 4.5f);
    EXPECT_EQ(caprules::startsRange(lead, 8), (ValueRange{1.5f, 9.5f}));

    starts.set(caprules::startsRange(lead, 8).lower);  // to 0, keeping its length
    EXPECT_DOUBLE_EQ(rig.stored().start, 0);
    EXPECT_DOUBLE_EQ(rig.stored().end, 1);
    ASSERT_FALSE(rig.stored().words.empty());
    EXPECT_DOUBLE_EQ(rig.stored().words.front().start, 0);  // the words moved along

    starts.set(caprules::startsRange(lead, 8).upper);  // to the end: 0.1 s long
    EXPECT_NEAR(rig.stored().start, 7.9, 1e-6);
    EXPECT_NEAR(rig.stored().end, 8, 1e-6);
}

TEST(CaptionRules, LastsStopsAtTheRecordingsEndButNeverBeforeTheStart) {
    CueRig rig(6, 7);
    auto lasts = caprules::lasts(rig.cue(), 8);
    lasts.set(5);
    EXPECT_DOUBLE_EQ(rig.stored().end, 8);
    lasts.set(0.01f);
    EXPECT_NEAR(rig.stored().end, 6.15, 1e-6);

    CueRig beyond(9, 9.5);  // a cue past a recording that got shorter
    caprules::lasts(beyond.cue(), 8).set(2);
    EXPECT_NEAR(beyond.stored().end, 9.1, 1e-9);
    EXPECT_GT(beyond.stored().end, beyond.stored().start);
}

TEST(CaptionRules, APresetIsItsOwnStepAndKeepsThePlaceAndWordLimit) {
    test::ModelRig rig;
    rig.settle();
    auto track = rig.m().captions();
    track.style.position = ostrel::CaptionPosition::top;
    track.style.maxWordsPerCue = 3;
    rig.m().setCaptions(track);  // pending, not yet a step
    const auto steps = rig.m().history().size();
    caprules::preset(rig.m()).set(ostrel::CaptionPreset::editorial);
    EXPECT_EQ(rig.m().history().size(), steps + 1);  // the pending edit became its own step
    const auto& style = rig.m().captions().style;
    EXPECT_EQ(style.preset, ostrel::CaptionPreset::editorial);
    EXPECT_EQ(style.position, ostrel::CaptionPosition::top);
    EXPECT_EQ(style.maxWordsPerCue, 3);
    EXPECT_EQ(caprules::presets().size(), 5u);
    EXPECT_EQ(caprules::presets()[0].title, "Bold Pop");
    EXPECT_EQ(caprules::positions()[1].title, "Lower Third");
}

TEST(CaptionRules, TheStatusLineShowsTheStatusElseTheLocalNote) {
    const std::string note = "Transcribed locally on Apple Silicon \u2014 nothing leaves your Mac.";
    EXPECT_EQ(caprules::statusLine("", false), note);
    EXPECT_EQ(caprules::statusLine("", true), std::nullopt);
    EXPECT_EQ(caprules::statusLine("Stopped.", true), "Stopped.");
    EXPECT_EQ(caprules::statusLine("Stopped.", false), "Stopped.");
    EXPECT_EQ(caprules::generateTitle(true), "Transcribing\u2026");
}

}  // namespace
}  // namespace nimbalo
