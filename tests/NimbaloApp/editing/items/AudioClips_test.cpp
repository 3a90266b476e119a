// Audio clips on their lanes, splitting, normalising edits and sounds on
// every tap.
#include <gtest/gtest.h>

#include "../AudioRig.h"
#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {
namespace {

using ostrel::AudioClip;
using ostrel::AudioLane;
using test::AudioRig;

TEST(AudioClips, NewClipsStartByLaneAndTheLastIsSelected) {
    AudioRig rig;
    rig.preview->timeValue = 3.2;
    rig.preview->trimStartValue = 1.0;
    rig.f().items.addAudio({"/m/song.m4a"}, AudioLane::music);
    rig.f().items.addAudio({"/m/voice.m4a"}, AudioLane::voice);
    rig.f().items.addAudio({"/m/a.wav", "/m/b.wav", "/m/c.wav"}, AudioLane::effects);
    const auto& clips = rig.m().audio().clips;
    ASSERT_EQ(clips.size(), 5u);
    EXPECT_EQ(clips[0].start, 0);
    EXPECT_TRUE(clips[0].loop);
    EXPECT_FLOAT_EQ(clips[0].volume, 0.8f);
    EXPECT_NEAR(clips[1].start, 2.2, 1e-9);
    for (size_t i = 2; i < 5; ++i) EXPECT_NEAR(clips[i].start, 2.2, 1e-9);
    EXPECT_EQ(rig.f().items.selectedAudio(), clips[4].id);
    EXPECT_EQ(rig.m().window().mode(), AppMode::edit);
    // Lengths read once per file, on a later turn.
    EXPECT_EQ(rig.f().items.audioLengths().at("/m/a.wav"), 0);
    EXPECT_EQ(rig.f().items.length(clips[2]), 0.05);
}

// A file that is no sound is refused with its reason by each way a sound
// joins the lanes, and changes nothing.
TEST(AudioClips, AFileThatIsNoSoundIsRefusedWithItsReason) {
    AudioRig rig;
    rig.files.problems["/m/random50"] = "it is in no sound or video format this system reads";
    const std::string refusal =
        "random50 can't be used as a sound: it is in no sound or video format this system reads.";
    EXPECT_EQ(rig.f().items.soundUsable("/m/random50").error().message, refusal);
    EXPECT_TRUE(rig.f().items.soundUsable("/m/song.m4a"));

    rig.f().items.addAudio({"/m/random50"}, AudioLane::music);
    EXPECT_TRUE(rig.m().audio().clips.empty());
    EXPECT_EQ(rig.m().window().timelineNotice(), refusal);
    EXPECT_FALSE(rig.m().canUndo());

    // With a good file alongside, only the good one is added.
    rig.f().items.addAudio({"/m/random50", "/m/a.wav"}, AudioLane::effects);
    ASSERT_EQ(rig.m().audio().clips.size(), 1u);
    EXPECT_EQ(rig.m().audio().clips[0].url, "/m/a.wav");

    // The edit the agents make.
    const auto added = rig.f().items.editAudioClips(
        ListEdit<AudioClip>::adding(AudioClip::make("/m/random50", AudioLane::music, 0)));
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().message, refusal);
    EXPECT_EQ(rig.m().audio().clips.size(), 1u);
}

TEST(AudioClips, SplitsMoveTheSourceByRateAndLoop) {
    struct Case {
        bool loop;
        double speed, sourceIn, at, secondSourceIn;
    };
    for (auto c : {Case{true, 1, 2, 20, 6}, Case{false, 2, 0, 3, 6}, Case{false, 10, 0, 3, 12}}) {
        AudioRig rig;
        rig.knowLength("/m/f.wav", 10);
        AudioClip clip = AudioClip::make("/m/f.wav", AudioLane::music, 0);
        clip.loop = c.loop;
        clip.speed = c.speed;
        clip.sourceIn = c.sourceIn;
        clip.duration = 25;
        rig.add(clip);
        rig.preview->timeValue = c.at;
        ASSERT_TRUE(rig.f().items.splitAudioAtPlayhead());
        const auto& clips = rig.m().audio().clips;
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_EQ(clips[0].duration, c.at);
        EXPECT_NEAR(clips[1].sourceIn, c.secondSourceIn, 1e-9) << c.speed;
        EXPECT_EQ(clips[1].start, c.at);
        EXPECT_EQ(rig.f().items.selectedAudio(), clips[1].id);
    }
    AudioRig rig;
    AudioClip clip = AudioClip::make("/m/f.wav", AudioLane::voice, 2);
    clip.duration = 4;
    rig.add(clip);
    for (double t : {2.04, 5.96}) {
        rig.preview->timeValue = t;
        EXPECT_FALSE(rig.f().items.splitAudioAtPlayhead()) << t;
    }
}

TEST(AudioClips, TheSplitCommandSplitsTheSelectedSoundBeforeTheRecording) {
    const Command& split = Commands::get(CommandId::splitAtPlayhead);
    AudioRig rig;
    rig.m().setSourceDuration(10);
    AudioClip clip = AudioClip::make("/m/f.wav", AudioLane::music, 0);
    clip.duration = 8;
    rig.add(clip);
    rig.preview->timeValue = 3;
    rig.f().items.setSelectedAudio(clip.id);
    split.run(rig.f(), {});
    EXPECT_EQ(rig.m().audio().clips.size(), 2u);
    EXPECT_FALSE(rig.m().edits());
    // Nothing selected: the recording's cut.
    rig.f().items.setSelectedAudio(std::nullopt);
    split.run(rig.f(), {});
    EXPECT_EQ(rig.m().audio().clips.size(), 2u);
    ASSERT_TRUE(rig.m().edits());
    EXPECT_EQ(rig.m().edits()->segments.size(), 2u);
}

TEST(AudioClips, EditsAreNormalisedAndTapsGetCopiesAwayFromTheClip) {
    AudioRig rig;
    auto clip = rig.add(AudioClip::make("/m/tap.wav", AudioLane::effects, 2.0));
    rig.f().items.updateAudio(clip.id, [](AudioClip& c) {
        c.start = -1.5;
        c.duration = 0.01;
    });
    EXPECT_EQ(rig.m().audio().clips[0].start, 0);
    EXPECT_EQ(rig.m().audio().clips[0].duration, 0.05);
    rig.f().items.updateAudio(clip.id, [](AudioClip& c) { c.start = 2.0; });

    ostrel::TouchSet set;
    for (double t : {1.0, 2.0, 2.01}) set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
    rig.m().setTouches(set);
    rig.f().items.placeOnEveryTap(clip.id);
    const auto& clips = rig.m().audio().clips;
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[1].start, 1.0);
    EXPECT_EQ(clips[1].lane, AudioLane::effects);

    rig.m().setTouches({});
    rig.f().items.placeOnEveryTap(clip.id);
    EXPECT_EQ(rig.beeper.beeps, 1);
}

}  // namespace
}  // namespace nimbalo
