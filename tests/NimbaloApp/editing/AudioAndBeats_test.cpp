// Where a music clip plays its file's beats.
#include <gtest/gtest.h>

#include "AudioRig.h"

namespace nimbalo {
namespace {

using ostrel::AudioClip;
using ostrel::AudioLane;
using test::AudioRig;

TEST(MusicBeats, ALoopingClipPlaysItsFileTimesOnEveryPass) {
    AudioRig rig;
    AudioClip clip = AudioClip::make("/m/loop.wav", AudioLane::music, 0);
    clip.loop = true;
    clip.sourceIn = 2;
    clip.duration = 20;
    auto times = [&] {
        std::vector<double> out;
        for (auto [t, i] : rig.f().timing.plays(clip, {1, 3, 5, 9.5})) out.push_back(t);
        return out;
    };
    EXPECT_EQ(times(), (std::vector<double>{1, 3, 7.5}));  // file length not read yet
    rig.knowLength("/m/loop.wav", 10);
    EXPECT_EQ(times(), (std::vector<double>{1, 3, 7.5, 9, 11, 15.5, 17, 19}));
    rig.knowLength("/m/loop.wav", 2.4);
    EXPECT_EQ(times(), (std::vector<double>{1, 3, 7.5}));
}

TEST(MusicBeats, TheLongestAnalysedClipCountsAndItsShapeFollowsItsRate) {
    AudioRig rig;
    ostrel::BeatGrid grid;
    grid.bpm = 97.26;
    grid.bars = {0, 10, 20, 30};
    grid.energy = {3, 7, 9};
    grid.quiet = {{40, 50}};
    rig.files.grids["/m/long.wav"] = grid;
    AudioClip shorter = AudioClip::make("/m/short.wav", AudioLane::music, 0);
    shorter.duration = 20;
    shorter.loop = false;
    AudioClip longer = AudioClip::make("/m/long.wav", AudioLane::music, 0);
    longer.duration = 28;
    longer.loop = false;
    rig.add(shorter);
    rig.add(longer);
    rig.f().items.loadAudioInfo("/m/long.wav");
    rig.f().items.loadAudioInfo("/m/long.wav");
    rig.f().items.loadAudioInfo("/m/short.wav");
    rig.settle();
    EXPECT_EQ(rig.files.beatReads, 2);
    ASSERT_TRUE(rig.f().timing.beatClip());
    EXPECT_EQ(rig.f().timing.beatClip()->id, longer.id);

    auto shape = rig.f().timing.musicShape();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->bpm, 97.3);
    EXPECT_EQ(shape->bars, (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(shape->barEnergy, "379");

    struct Case {
        double speed, bpm;
    };
    for (auto c : {Case{1.5, 145.9}, Case{8, 389.0}}) {
        rig.f().items.updateAudio(longer.id, [&](AudioClip& a) { a.speed = c.speed; });
        EXPECT_EQ(rig.f().timing.musicShape()->bpm, c.bpm) << c.speed;
    }

    rig.m().setOff(ostrel::TrackLane::music, true);
    EXPECT_FALSE(rig.f().timing.beatClip());
    EXPECT_FALSE(rig.f().timing.musicShape());
}

TEST(MusicBeats, QuietRangesEndAtTheClipsEnd) {
    AudioRig rig;
    rig.preview->trimEndValue = 44;
    ostrel::BeatGrid grid;
    grid.bpm = 120;
    grid.bars = {0, 2, 4, 6};
    grid.energy = {3, 7, 9};
    grid.quiet = {{40, 50}};
    auto grids = rig.f().timing.beatGrids();
    grids["/m/q.wav"] = grid;
    rig.f().timing.setBeatGrids(grids);
    AudioClip clip = AudioClip::make("/m/q.wav", AudioLane::music, 0);
    clip.loop = true;
    rig.add(clip);
    const auto shape = rig.f().timing.musicShape();
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->quiet.size(), 1u);
    EXPECT_EQ(shape->quiet[0], (std::pair<double, double>{40, 44}));
    EXPECT_EQ(shape->barEnergy, "3790");
}

}  // namespace
}  // namespace nimbalo
