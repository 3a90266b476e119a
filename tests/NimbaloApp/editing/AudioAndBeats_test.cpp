// Audio clips on their lanes, splitting, normalising edits, sounds on every
// tap, and where a music clip plays its file's beats.
#include <gtest/gtest.h>

#include <map>

#include "EditingRig.h"

namespace nimbalo {
namespace {

using ostrel::AudioClip;
using ostrel::AudioLane;
using test::EditingRig;

class FakeAudioFiles final : public AudioFiles {
public:
    std::map<std::filesystem::path, double> lengths;
    std::map<std::filesystem::path, ostrel::BeatGrid> grids;
    int beatReads = 0;
    double length(const std::filesystem::path& f) override { return lengths.contains(f) ? lengths[f] : 0; }
    std::vector<float> peaks(const std::filesystem::path&, int) override { return {0.5f}; }
    std::optional<double> pictureAspect(const std::filesystem::path&) override { return std::nullopt; }
    std::optional<ostrel::BeatGrid> beats(const std::filesystem::path& f, double) override {
        ++beatReads;
        if (grids.contains(f)) return grids[f];
        return std::nullopt;
    }
};

struct AudioRig : EditingRig {
    FakeAudioFiles files;
    AudioRig() { m().audioFiles = &files; }
    AudioClip add(AudioClip c) {
        auto a = m().audio();
        a.clips.push_back(c);
        m().setAudio(a);
        return c;
    }
    void knowLength(const std::filesystem::path& f, double l) {
        auto all = m().audioLengths();
        all[f] = l;
        m().setAudioLengths(all);
    }
};

TEST(AudioClips, NewClipsStartByLaneAndTheLastIsSelected) {
    AudioRig rig;
    rig.preview->timeValue = 3.2;
    rig.preview->trimStartValue = 1.0;
    rig.m().addAudio({"/m/song.m4a"}, AudioLane::music);
    rig.m().addAudio({"/m/voice.m4a"}, AudioLane::voice);
    rig.m().addAudio({"/m/a.wav", "/m/b.wav", "/m/c.wav"}, AudioLane::effects);
    const auto& clips = rig.m().audio().clips;
    ASSERT_EQ(clips.size(), 5u);
    EXPECT_EQ(clips[0].start, 0);
    EXPECT_TRUE(clips[0].loop);
    EXPECT_FLOAT_EQ(clips[0].volume, 0.8f);
    EXPECT_NEAR(clips[1].start, 2.2, 1e-9);
    for (size_t i = 2; i < 5; ++i) EXPECT_NEAR(clips[i].start, 2.2, 1e-9);
    EXPECT_EQ(rig.m().selectedAudio(), clips[4].id);
    EXPECT_EQ(rig.m().window().mode(), AppMode::edit);
    // Lengths read once per file, on a later turn.
    EXPECT_EQ(rig.m().audioLengths().at("/m/a.wav"), 0);
    EXPECT_EQ(rig.m().length(clips[2]), 0.05);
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
        ASSERT_TRUE(rig.m().splitAudioAtPlayhead());
        const auto& clips = rig.m().audio().clips;
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_EQ(clips[0].duration, c.at);
        EXPECT_NEAR(clips[1].sourceIn, c.secondSourceIn, 1e-9) << c.speed;
        EXPECT_EQ(clips[1].start, c.at);
        EXPECT_EQ(rig.m().selectedAudio(), clips[1].id);
    }
    AudioRig rig;
    AudioClip clip = AudioClip::make("/m/f.wav", AudioLane::voice, 2);
    clip.duration = 4;
    rig.add(clip);
    for (double t : {2.04, 5.96}) {
        rig.preview->timeValue = t;
        EXPECT_FALSE(rig.m().splitAudioAtPlayhead()) << t;
    }
}

TEST(AudioClips, EditsAreNormalisedAndTapsGetCopiesAwayFromTheClip) {
    AudioRig rig;
    auto clip = rig.add(AudioClip::make("/m/tap.wav", AudioLane::effects, 2.0));
    rig.m().updateAudio(clip.id, [](AudioClip& c) {
        c.start = -1.5;
        c.duration = 0.01;
    });
    EXPECT_EQ(rig.m().audio().clips[0].start, 0);
    EXPECT_EQ(rig.m().audio().clips[0].duration, 0.05);
    rig.m().updateAudio(clip.id, [](AudioClip& c) { c.start = 2.0; });

    ostrel::TouchSet set;
    for (double t : {1.0, 2.0, 2.01}) set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
    rig.m().setTouches(set);
    rig.m().placeOnEveryTap(clip.id);
    const auto& clips = rig.m().audio().clips;
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[1].start, 1.0);
    EXPECT_EQ(clips[1].lane, AudioLane::effects);

    rig.m().setTouches({});
    rig.m().placeOnEveryTap(clip.id);
    EXPECT_EQ(rig.beeper.beeps, 1);
}

TEST(MusicBeats, ALoopingClipPlaysItsFileTimesOnEveryPass) {
    AudioRig rig;
    AudioClip clip = AudioClip::make("/m/loop.wav", AudioLane::music, 0);
    clip.loop = true;
    clip.sourceIn = 2;
    clip.duration = 20;
    auto times = [&] {
        std::vector<double> out;
        for (auto [t, i] : rig.m().plays(clip, {1, 3, 5, 9.5})) out.push_back(t);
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
    rig.m().loadAudioInfo("/m/long.wav");
    rig.m().loadAudioInfo("/m/long.wav");
    rig.m().loadAudioInfo("/m/short.wav");
    rig.settle();
    EXPECT_EQ(rig.files.beatReads, 2);
    ASSERT_TRUE(rig.m().beatClip());
    EXPECT_EQ(rig.m().beatClip()->id, longer.id);

    auto shape = rig.m().musicShape();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->bpm, 97.3);
    EXPECT_EQ(shape->bars, (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(shape->barEnergy, "379");

    struct Case {
        double speed, bpm;
    };
    for (auto c : {Case{1.5, 145.9}, Case{8, 389.0}}) {
        rig.m().updateAudio(longer.id, [&](AudioClip& a) { a.speed = c.speed; });
        EXPECT_EQ(rig.m().musicShape()->bpm, c.bpm) << c.speed;
    }

    rig.m().setOff(ostrel::TrackLane::music, true);
    EXPECT_FALSE(rig.m().beatClip());
    EXPECT_FALSE(rig.m().musicShape());
}

TEST(MusicBeats, QuietRangesEndAtTheClipsEnd) {
    AudioRig rig;
    rig.preview->trimEndValue = 44;
    ostrel::BeatGrid grid;
    grid.bpm = 120;
    grid.bars = {0, 2, 4, 6};
    grid.energy = {3, 7, 9};
    grid.quiet = {{40, 50}};
    auto grids = rig.m().beatGrids();
    grids["/m/q.wav"] = grid;
    rig.m().setBeatGrids(grids);
    AudioClip clip = AudioClip::make("/m/q.wav", AudioLane::music, 0);
    clip.loop = true;
    rig.add(clip);
    const auto shape = rig.m().musicShape();
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->quiet.size(), 1u);
    EXPECT_EQ(shape->quiet[0], (std::pair<double, double>{40, 44}));
    EXPECT_EQ(shape->barEnergy, "3790");
}

}  // namespace
}  // namespace nimbalo
