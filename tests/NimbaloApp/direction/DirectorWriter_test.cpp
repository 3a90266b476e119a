// The director's camera move written from one input value: pull-backs
// between distant close-ups, cut and eased zoom-ins, music and headline
// landings, blur, collapsing keys, straightened shots and the swing table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NimbaloApp/direction/DirectorWriter.h"

namespace nimbalo {
namespace director_writer_test {

DirectorBeat beatAt(double t) {
    DirectorBeat b;
    b.t = t;
    b.end = t;
    b.points = {{0.5, 0.5}};
    return b;
}

DirectorWriterInput inputFor(const std::vector<double>& times, const std::vector<float>& zooms, double len = 20) {
    DirectorWriterInput in;
    for (size_t i = 0; i < times.size(); ++i) {
        in.beats.push_back(beatAt(times[i]));
        in.yaws.push_back(20);
        in.signs.push_back(i % 2 == 0 ? 1.0f : -1.0f);
        in.pitches.push_back(6);
        in.pans.push_back({0.1f, 0.05f});
    }
    in.zooms = zooms;
    in.trimEnd = len;
    in.len = len;
    in.w = 0.5f;
    in.h = 0.8f;
    in.sharp = 10;
    in.edits = ostrel::EditList::identity(len);
    return in;
}

// The key at output time `t`, if any.
const ostrel::CameraKeyframe* keyAt(const ostrel::CameraShot& shot, double t) {
    for (const auto& k : shot.keys)
        if (std::fabs(k.at * shot.duration - t) < 1e-4) return &k;
    return nullptr;
}

// Keys with a zoom of 1 strictly between two output times.
int wideKeysBetween(const ostrel::CameraShot& shot, double from, double to) {
    int n = 0;
    for (const auto& k : shot.keys) {
        const double t = k.at * shot.duration;
        if (t > from && t < to && k.zoom == 1.0f) ++n;
    }
    return n;
}

TEST(DirectorWriter, SwingAndTiltStartFromTheirTables) {
    const float yaws[8] = {22, 27, 25, 23, 28, 26, 24, 22};
    const float pitches[4] = {6, 9, 4, 8};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(DirectorWriter::yawAmplitude(i, 0.5f), yaws[i] * 0.5f) << i;
        EXPECT_FLOAT_EQ(DirectorWriter::pitchAmplitude(i, false), pitches[i % 4]) << i;
        EXPECT_FLOAT_EQ(DirectorWriter::pitchAmplitude(i, true), pitches[i % 4] * 0.5f) << i;
    }
    EXPECT_FLOAT_EQ(DirectorWriter::yawFactor(true, 0), 0.5f);
    EXPECT_FLOAT_EQ(DirectorWriter::yawFactor(false, 20), 0.5f);
    EXPECT_FLOAT_EQ(DirectorWriter::yawFactor(false, -40), 0.35f);
}

TEST(DirectorWriter, OneShotOverTheWholeVideo) {
    const auto shot = DirectorWriter::write(inputFor({2, 6}, {2, 2}, 12));
    EXPECT_EQ(shot.kind, ostrel::CameraMoveKind::keyframes);
    EXPECT_EQ(shot.start, 0);
    EXPECT_EQ(shot.duration, 12);
    EXPECT_DOUBLE_EQ(shot.blend, 0.6);
    ASSERT_GE(shot.keys.size(), 3u);
    EXPECT_EQ(shot.keys.front().at, 0);
    EXPECT_EQ(shot.keys.back().at, 1);
    EXPECT_FLOAT_EQ(shot.keys.front().yaw, 14);
    EXPECT_FLOAT_EQ(shot.keys.front().pitch, 6);
    for (size_t i = 1; i < shot.keys.size(); ++i) EXPECT_GT(shot.keys[i].at, shot.keys[i - 1].at);
}

TEST(DirectorWriter, PullsBackHalfwayOnlyWhenTheNextCloseUpIsFar) {
    // The first close-up drifts until 2.6 s; the next lands 3.4 s or 3.2 s later.
    const auto far = DirectorWriter::write(inputFor({2, 6.0}, {2, 2}));
    ASSERT_NE(keyAt(far, 4.3), nullptr);
    EXPECT_FLOAT_EQ(keyAt(far, 4.3)->zoom, 1);
    const auto near = DirectorWriter::write(inputFor({2, 5.8}, {2, 2}));
    EXPECT_EQ(wideKeysBetween(near, 2.7, 5.6), 0);
}

TEST(DirectorWriter, FirstAndThirdZoomInsCutTheSecondEases) {
    const auto shot = DirectorWriter::write(inputFor({2, 4, 6, 8, 10}, {2, 1, 2, 1, 2}));
    for (double cut : {1.88, 9.88}) {
        ASSERT_NE(keyAt(shot, cut), nullptr) << cut;
        EXPECT_FLOAT_EQ(keyAt(shot, cut)->zoom, 2) << cut;
        ASSERT_NE(keyAt(shot, cut - 1.0 / 60), nullptr) << cut;
        EXPECT_FLOAT_EQ(keyAt(shot, cut - 1.0 / 60)->zoom, 1) << cut;
    }
    // The second leaves wide 0.6 s before it lands, on the move curve.
    const auto* leaving = keyAt(shot, 4.95);
    ASSERT_NE(leaving, nullptr);
    EXPECT_FLOAT_EQ(leaving->zoom, 1);
    EXPECT_EQ(leaving->easing, ostrel::CameraEasing::custom);
    EXPECT_EQ(leaving->curve, (std::vector<float>{0.3f, 0.7f, 0.3f, 1.0f}));
    ASSERT_NE(keyAt(shot, 5.55), nullptr);
    EXPECT_FLOAT_EQ(keyAt(shot, 5.55)->zoom, 2);
}

TEST(DirectorWriter, AWideBeatAtAnEditChangesFramingWithTheCut) {
    auto in = inputFor({2, 6}, {2, 1});
    in.beats[1].cut = 6;
    const auto shot = DirectorWriter::write(in);
    // The close-up holds until a sixtieth of a second before the edit and
    // goes wide with it.
    ASSERT_NE(keyAt(shot, 6 - 1.0 / 60), nullptr);
    EXPECT_FLOAT_EQ(keyAt(shot, 6 - 1.0 / 60)->zoom, 2);
    ASSERT_NE(keyAt(shot, 6), nullptr);
    EXPECT_FLOAT_EQ(keyAt(shot, 6)->zoom, 1);
}

TEST(DirectorWriter, AHeldCloseUpPunchesInOnADropElseABar) {
    struct Case {
        std::vector<double> drops;
        double at;
    };
    for (const Case& c : {Case{{}, 3}, Case{{4}, 4}}) {
        auto in = inputFor({2, 10}, {2, 2});
        in.beats[0].end = 5;  // a long gesture keeps the camera close until 5.6 s
        in.bars = {3};
        in.drops = c.drops;
        const auto shot = DirectorWriter::write(in);
        const auto* accent = keyAt(shot, c.at);
        ASSERT_NE(accent, nullptr) << c.at;
        EXPECT_EQ(accent->curve, (std::vector<float>{0.2f, 0.9f, 0.3f, 1.0f})) << c.at;
        ASSERT_NE(keyAt(shot, c.at + 0.2), nullptr) << c.at;
        EXPECT_FLOAT_EQ(keyAt(shot, c.at + 0.2)->zoom, 2.5f) << c.at;
    }
}

TEST(DirectorWriter, AMusicBeatNearTheLandingMovesIt) {
    struct Case {
        double music;
        double landing;
    };
    // Planned landing 3.55 s for a wide beat at 4 s.
    for (const Case c : {Case{3.3, 3.3}, Case{3.2, 3.55}, Case{3.9, 3.55}}) {
        auto in = inputFor({4}, {1});
        in.musicBeats = {c.music};
        const auto shot = DirectorWriter::write(in);
        EXPECT_NE(keyAt(shot, c.landing), nullptr) << c.music;
    }
}

TEST(DirectorWriter, AHeadlineEndingJustBeforeATapDelaysTheZoom) {
    struct Case {
        double headlineEnd;
        double landing;
    };
    // The second close-up (tap at 5 s) comes from close, not as a punch-in.
    for (const Case c : {Case{4.5, 5.1}, Case{4.9, 4.55}}) {
        auto in = inputFor({2, 5}, {2, 2});
        ostrel::Title headline;
        headline.depth = ostrel::LayerDepth::back;
        headline.start = 3;
        headline.duration = c.headlineEnd - 3;
        in.headlines = {headline};
        const auto shot = DirectorWriter::write(in);
        ASSERT_NE(keyAt(shot, c.landing), nullptr) << c.headlineEnd;
        EXPECT_FLOAT_EQ(keyAt(shot, c.landing)->zoom, 2) << c.headlineEnd;
    }
}

TEST(DirectorWriter, CloseKeysBlurUnlessAHeadlineShows) {
    auto in = inputFor({2}, {2});
    const auto plain = DirectorWriter::write(in);
    ASSERT_NE(keyAt(plain, 2.6), nullptr);
    EXPECT_FLOAT_EQ(keyAt(plain, 2.6)->blur, 0.35f);
    EXPECT_FLOAT_EQ(plain.keys.front().blur, 0);

    ostrel::Title headline;
    headline.depth = ostrel::LayerDepth::back;
    headline.start = 2.2;
    headline.duration = 1;
    in.headlines = {headline};
    const auto behind = DirectorWriter::write(in);
    EXPECT_FLOAT_EQ(keyAt(behind, 2.6)->blur, 0);
    EXPECT_FLOAT_EQ(keyAt(behind, 1.88)->blur, 0.35f);  // 0.32 s before the headline
}

TEST(DirectorWriter, AnEndingMoveOnlyWithMoreThanNineTenthsOfASecondLeft) {
    // A wide beat lands 0.45 s before its time: 0.95 s or 0.85 s before the end.
    for (const auto& [beat, ending] : std::vector<std::pair<double, bool>>{{9.5, true}, {9.6, false}}) {
        const auto shot = DirectorWriter::write(inputFor({beat}, {1}, 10));
        const bool swung = std::any_of(shot.keys.begin(), shot.keys.end(),
                                       [](const ostrel::CameraKeyframe& k) { return k.yaw == -12.0f; });
        EXPECT_EQ(swung, ending) << beat;
        EXPECT_FLOAT_EQ(shot.keys.back().yaw, ending ? -12 : 20) << beat;
    }
}

TEST(DirectorWriter, KeysUnderAHundredTwentiethApartCollapse) {
    // A wide beat landing 0.004 s before the end swallows the final key.
    const auto tight = DirectorWriter::write(inputFor({10.446}, {1}, 10));
    EXPECT_NEAR(tight.keys.back().at, 0.9996, 1e-6);
    const auto apart = DirectorWriter::write(inputFor({10.44}, {1}, 10));
    EXPECT_EQ(apart.keys.back().at, 1);
    EXPECT_NEAR(apart.keys[apart.keys.size() - 2].at, 0.999, 1e-6);
}

TEST(DirectorWriter, FrontOnStraightensEveryKey) {
    auto in = inputFor({2, 6, 9}, {2, 1, 2});
    in.frontOn = true;
    const auto shot = DirectorWriter::write(in);
    for (const auto& k : shot.keys) {
        EXPECT_EQ(k.yaw, 0);
        EXPECT_EQ(k.pitch, 0);
        EXPECT_EQ(k.roll, 0);
    }
}

TEST(DirectorWriter, ATapThatChangesMuchOfTheScreenPullsBackToShowIt) {
    auto in = inputFor({2, 8}, {2, 2});
    in.tapOutcomes = {TapOutcome{2.1, {0, 0, 1, 0.5}, 0.5}};
    const auto shot = DirectorWriter::write(in);
    // Drift to end + 0.3, then out to wide 0.6 s later.
    ASSERT_NE(keyAt(shot, 2.9), nullptr);
    EXPECT_FLOAT_EQ(keyAt(shot, 2.9)->zoom, 1);
    in.planInUse = true;  // a plan shows results only where it asks
    EXPECT_EQ(keyAt(DirectorWriter::write(in), 2.9), nullptr);
}

}  // namespace director_writer_test
}  // namespace nimbalo
