#include "OstrelKit/media/AudioMixBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/MediaFixtures.h"
#include "support/SoundFixtures.h"

using namespace ostrel;

namespace {

class AudioMixBuild : public ::testing::Test {
protected:
    // A tone file of that many seconds, made once per length.
    std::filesystem::path toneFile(double seconds, std::function<float(double)> level = fixtures::tone(0.5f)) {
        const auto file = dir / ("tone-" + std::to_string(files++) + ".wav");
        EXPECT_EQ(fixtures::writeSound(file, {.rate = 8000, .seconds = seconds, .level = std::move(level)}), "");
        return file;
    }
    static JoinedAsset recordingOf(const std::filesystem::path& file, double seconds) {
        JoinedAsset a;
        a.sound.push_back({file, 0, 0, seconds});
        a.rangeEnd = seconds;
        return a;
    }
    static AudioMix built(const AudioMixBuilder::Request& r) {
        auto mix = AudioMixBuilder::build(r);
        EXPECT_TRUE(mix.ok()) << (mix.ok() ? "" : mix.error().description());
        if (!mix.ok() || !*mix) {
            ADD_FAILURE() << "no mix";
            return {};
        }
        return **mix;
    }
    static AudioClip clip(std::filesystem::path url, AudioLane lane, double start) {
        AudioClip c;
        c.url = std::move(url);
        c.lane = lane;
        c.start = start;
        return c;
    }

    fixtures::MediaFolder dir;
    int files = 0;
};

TEST_F(AudioMixBuild, LoopingClipRepeatsItsSourceToTheEnd) {
    AudioClip c = clip(toneFile(10), AudioLane::music, 0);
    c.sourceIn = 2;
    c.loop = true;
    AudioMixBuilder::Request r;
    r.seconds = 25;
    r.settings.clips = {c};
    const AudioMix mix = built(r);
    ASSERT_EQ(mix.tracks.size(), 1u);
    const auto& pieces = mix.tracks[0].pieces;
    const double expected[][3] = {{2, 0, 8}, {2, 8, 8}, {2, 16, 8}, {2, 24, 1}};  // source in, at, length
    ASSERT_EQ(pieces.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(pieces[i].sourceIn, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(pieces[i].at, expected[i][1], 1e-9) << i;
        EXPECT_NEAR(pieces[i].length, expected[i][2], 1e-6) << i;
    }
    EXPECT_NEAR(mix.tracks[0].end(), 25, 1e-6);
    EXPECT_NEAR(mix.duration(), 25, 1e-6);
    EXPECT_TRUE(mix.hasMusic);
    EXPECT_FALSE(mix.hasRecordingAudio);
}

TEST_F(AudioMixBuild, PlacesClipsByLaneLeadDurationAndSpeed) {
    const auto thirty = toneFile(30);
    const auto ten = toneFile(10);
    struct Case {
        const char* name;
        AudioClip clip;
        double lead, seconds;
        double at, end, rate, sourceIn;
    };
    const double inf = std::numeric_limits<double>::infinity();
    auto with = [](AudioClip c, auto change) {
        change(c);
        return c;
    };
    const Case cases[] = {
        {"music under the intro", clip(thirty, AudioLane::music, 0), 2, 18, 0, 20, 1, 0},
        {"voice after the intro", clip(thirty, AudioLane::voice, 0), 2, 18, 2, 20, 1, 0},
        {"timed music", with(clip(thirty, AudioLane::music, 0.005), [](AudioClip& c) { c.duration = 5; }), 2, 18,
         0, 7, 1, 0},
        {"voice before the start", clip(thirty, AudioLane::voice, -3), 2, 18, 2, 20, 1, 0},
        {"music before the start", clip(thirty, AudioLane::music, -3), 2, 18, 0, 20, 1, 0},
        {"double speed", with(clip(ten, AudioLane::effects, 0), [](AudioClip& c) { c.speed = 2; }), 0, 20, 0, 5,
         2, 0},
        {"speed below the least", with(clip(ten, AudioLane::effects, 0), [](AudioClip& c) { c.speed = 0.1; }), 0,
         60, 0, 40, 0.25, 0},
        {"endless speed", with(clip(ten, AudioLane::effects, 0), [&](AudioClip& c) { c.speed = inf; }), 0, 20, 0,
         10, 1, 0},
    };
    for (const Case& c : cases) {
        AudioMixBuilder::Request r;
        r.lead = c.lead;
        r.seconds = c.seconds;
        r.settings.clips = {c.clip};
        const AudioMix mix = built(r);
        ASSERT_EQ(mix.tracks.size(), 1u) << c.name;
        const AudioTrack& t = mix.tracks[0];
        ASSERT_FALSE(t.pieces.empty()) << c.name;
        EXPECT_NEAR(t.pieces.front().at, c.at, 1e-9) << c.name;
        EXPECT_NEAR(t.end(), c.end, 1e-6) << c.name;
        EXPECT_EQ(t.pieces.front().rate, c.rate) << c.name;
        EXPECT_NEAR(t.pieces.front().sourceIn, c.sourceIn, 1e-9) << c.name;
        ASSERT_TRUE(t.input) << c.name;
        EXPECT_EQ(t.input->spectralPitch, c.rate != 1) << c.name;
    }

    // A source start past the end keeps at most the file's last 0.05 s, and
    // the clip keeps its volume.
    AudioClip past = clip(ten, AudioLane::voice, 1);
    past.sourceIn = 50;
    AudioMixBuilder::Request r;
    r.seconds = 20;
    r.settings.clips = {past};
    const AudioMix mix = built(r);
    ASSERT_EQ(mix.tracks.size(), 1u);
    EXPECT_TRUE(mix.tracks[0].input);
    for (const AudioPiece& p : mix.tracks[0].pieces) {
        EXPECT_NEAR(p.sourceIn, 9.95, 1e-9);
        EXPECT_LE(p.length, 0.05 + 1e-9);
    }
}

TEST_F(AudioMixBuild, GivesNothingWhenNothingSounds) {
    const auto voice = toneFile(2);
    const JoinedAsset recording = recordingOf(voice, 2);

    AudioMixBuilder::Request none;
    none.seconds = 10;
    auto empty = AudioMixBuilder::build(none);
    ASSERT_TRUE(empty.ok());
    EXPECT_FALSE(*empty);

    AudioMixBuilder::Request muted = none;
    muted.recording = &recording;
    muted.includeRecording = false;
    ASSERT_TRUE(AudioMixBuilder::build(muted).ok());
    EXPECT_FALSE(*AudioMixBuilder::build(muted));

    // A clip that begins at the very end lays nothing and keeps an empty track.
    AudioMixBuilder::Request late = none;
    late.settings.clips = {clip(voice, AudioLane::voice, 9.995)};
    auto lateMix = AudioMixBuilder::build(late);
    ASSERT_TRUE(lateMix.ok());
    EXPECT_FALSE(*lateMix);
}

TEST_F(AudioMixBuild, RecordingIsLaidAtTheLeadOnlyWhenAudible) {
    const auto file = toneFile(6);
    const JoinedAsset recording = recordingOf(file, 6);
    AudioMixBuilder::Request r;
    r.recording = &recording;
    r.start = 1;
    r.seconds = 4;
    r.lead = 2;
    r.tail = 1;
    r.settings.recordingVolume = 0.7f;
    const AudioMix mix = built(r);
    ASSERT_EQ(mix.tracks.size(), 1u);
    EXPECT_TRUE(mix.hasRecordingAudio);
    EXPECT_EQ(mix.tracks[0].pieces, (std::vector<AudioPiece>{{file, 1, 2, 4, 1}}));
    EXPECT_FLOAT_EQ(mix.tracks[0].input->gainAt(3), 0.7f);

    // Volume 0 lays nothing, so nothing says it was laid, and nothing ducks.
    r.settings.recordingVolume = 0;
    AudioClip ducked = clip(toneFile(3), AudioLane::music, 0);
    ducked.duck = true;
    ducked.volume = 0.5f;
    r.settings.clips = {ducked};
    const AudioMix silent = built(r);
    EXPECT_FALSE(silent.hasRecordingAudio);
    ASSERT_EQ(silent.tracks.size(), 1u);
    EXPECT_FLOAT_EQ(silent.tracks[0].input->gainAt(2.5), 0.5f);
}

TEST_F(AudioMixBuild, EnvelopeFadesAndNeverGoesNegative) {
    AudioClip c = clip(toneFile(5), AudioLane::voice, 1);
    c.volume = 0.8f;
    c.fadeIn = 1;
    c.fadeOut = 2;
    AudioMixBuilder::Request r;
    r.seconds = 10;
    r.settings.clips = {c};
    const MixInput in = *built(r).tracks[0].input;
    EXPECT_FLOAT_EQ(in.gainAt(1.0), 0);
    EXPECT_NEAR(in.gainAt(1.5), 0.4f, 1e-5);
    EXPECT_NEAR(in.gainAt(3.0), 0.8f, 1e-5);
    EXPECT_NEAR(in.gainAt(5.0), 0.4f, 1e-5);  // the sound ends at 6
    EXPECT_FLOAT_EQ(in.gainAt(7.0), 0);
    EXPECT_GE(in.ramps.size(), 50u);  // a point every tenth over 5 s
    EXPECT_LE(in.ramps.size(), 51u);

    c.volume = -1;
    r.settings.clips = {c};
    const MixInput inverted = *built(r).tracks[0].input;
    for (double t = 0; t < 7; t += 0.05) EXPECT_GE(inverted.gainAt(t), 0.0f) << t;
}

TEST_F(AudioMixBuild, DucksUnderLoudTenthsOfTheRecording) {
    std::vector<bool> quiet(40, false);
    EXPECT_EQ(AudioMixBuilder::duckAmount(quiet, 0, 1.0), 0.0f);
    std::vector<bool> one(40, false);
    one[13] = true;
    const float amount = AudioMixBuilder::duckAmount(one, 0, 1.0);  // weight 0.4
    EXPECT_NEAR(1 - 0.7f * amount, 0.507f, 0.002f);
    EXPECT_FLOAT_EQ(AudioMixBuilder::duckAmount(one, 0, 1.3), 1.0f);
    EXPECT_FLOAT_EQ(AudioMixBuilder::duckAmount(one, 0, 1.85), 0.0f);

    // Loud from 1 s to 2 s of a 3 s recording: a ducked clip dips there.
    const auto speech = toneFile(3, [tone = fixtures::tone(0.5f)](double t) { return t >= 1 && t < 2 ? tone(t) : 0; });
    const JoinedAsset recording = recordingOf(speech, 3);
    AudioMixBuilder::Request r;
    r.recording = &recording;
    r.seconds = 3;
    AudioClip music = clip(toneFile(3), AudioLane::music, 0);
    music.volume = 1;
    music.duck = true;
    r.settings.clips = {music};
    const AudioMix mix = built(r);
    ASSERT_EQ(mix.tracks.size(), 2u);
    const MixInput& in = *mix.tracks[1].input;
    EXPECT_NEAR(in.gainAt(0.2), 1.0f, 1e-4);
    EXPECT_NEAR(in.gainAt(1.5), 0.3f, 1e-4);
    EXPECT_NEAR(in.gainAt(2.8), 1.0f, 1e-4);
}

TEST_F(AudioMixBuild, LoudnessGivesOneFlagPerWholeTenth) {
    const auto speech = toneFile(2, [tone = fixtures::tone(0.5f)](double t) { return t < 1 ? tone(t) : 0; });
    const JoinedAsset recording = recordingOf(speech, 2);
    auto flags = AudioMixBuilder::loudness(recording, 0.5, 1.05);
    ASSERT_TRUE(flags.ok());
    ASSERT_EQ(flags->size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ((*flags)[i], i < 5) << i;
    EXPECT_TRUE(AudioMixBuilder::loudness(JoinedAsset{}, 0, 1)->empty());
}

TEST_F(AudioMixBuild, FailsOnAClipFileThatCannotBeRead) {
    AudioMixBuilder::Request r;
    r.seconds = 5;
    r.settings.clips = {clip(dir / "gone.m4a", AudioLane::voice, 0)};
    auto mix = AudioMixBuilder::build(r);
    ASSERT_FALSE(mix.ok());
    EXPECT_EQ(mix.error(), ExportError::reader("cannot open gone.m4a"));

    // A file without sound is passed over.
    const auto movie = dir / "silent.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {}), "");
    r.settings.clips = {clip(movie, AudioLane::voice, 0)};
    auto skipped = AudioMixBuilder::build(r);
    ASSERT_TRUE(skipped.ok());
    EXPECT_FALSE(*skipped);
}

}  // namespace
