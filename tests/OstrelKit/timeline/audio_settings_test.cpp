// Audio clips and the music of older projects.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelKit/timeline/AudioSettings.h"

using namespace ostrel;

TEST(AudioSettings, ClipRatesNamesAndLanes) {
    AudioClip clip = AudioClip::make("/m/Theme.song.m4a", AudioLane::voice, 2);
    EXPECT_EQ(clip.lane, AudioLane::voice);
    EXPECT_EQ(clip.start, 2);
    EXPECT_EQ(clip.volume, 0.8f);
    EXPECT_EQ(clip.name(), "Theme.song");
    EXPECT_EQ(AudioClip::make("/a/b/voice", AudioLane::music, 0).name(), "voice");
    struct Case {
        double speed, rate;
    };
    for (const Case& c : {Case{1, 1}, Case{10, 4}, Case{4, 4}, Case{0, 0.25}, Case{-1, 0.25}, Case{2.5, 2.5},
                          Case{NAN, 1}, Case{INFINITY, 1}}) {
        clip.speed = c.speed;
        EXPECT_EQ(clip.rate(), c.rate) << c.speed;
    }
    EXPECT_EQ(title(AudioLane::music), "Music");
    EXPECT_EQ(title(AudioLane::voice), "Voice");
    EXPECT_EQ(title(AudioLane::effects), "Sound Effects");
    EXPECT_EQ(allAudioLanes().size(), 3u);
    EXPECT_EQ(audioLane(3), std::nullopt);
    EXPECT_EQ(audioLane(2), AudioLane::effects);
}

TEST(AudioSettings, LegacyMusicComesFirst) {
    AudioSettings a;
    EXPECT_FALSE(a.legacyMusicClip());
    a.clips = {AudioClip::make("/v.wav", AudioLane::voice, 1), AudioClip::make("/fx.wav", AudioLane::effects, 2)};
    EXPECT_EQ(a.allClips(), a.clips);
    a.music = "/m/Theme.m4a";
    a.musicOffset = 4;
    a.musicVolume = 0.6f;
    auto all = a.allClips();
    ASSERT_EQ(all.size(), 3u);
    const AudioClip& m = all[0];
    EXPECT_EQ(m.url, "/m/Theme.m4a");
    EXPECT_EQ(m.lane, AudioLane::music);
    EXPECT_EQ(m.start, 0);
    EXPECT_EQ(m.sourceIn, 4);
    EXPECT_EQ(m.volume, 0.6f);
    EXPECT_EQ(std::pair(m.fadeIn, m.fadeOut), std::pair(0.5, 1.5));
    EXPECT_TRUE(m.loop);
    EXPECT_TRUE(m.duck);
    EXPECT_FALSE(m.duration);
    EXPECT_EQ(all[1], a.clips[0]);
    // Each evaluation is a new clip.
    EXPECT_NE(a.legacyMusicClip()->id, a.legacyMusicClip()->id);
}
