// What the pages of moves, blur areas, taps and audio clips derive and write
// back: the moves' finished-video start and ranges, the move menu, the blur
// times kept inside the recording, the tap search and the taps' settings,
// the audio speed shown and the timing ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NimbaloApp/inspector/SoundKnobs.h"
#include "NimbaloApp/inspector/MaskRanges.h"
#include "NimbaloApp/inspector/ShotFields.h"
#include "NimbaloApp/inspector/TapFields.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "support/EditSegments.h"

namespace nimbalo::itempagefields_test {

using ostrel::CameraMoveKind;
using ostrel::CameraShot;

std::vector<std::string> names(const std::vector<ShotFields::MoveEntry>& menu) {
    std::vector<std::string> out;
    for (const auto& e : menu) out.push_back(e.item.title);
    return out;
}

TEST(ShotFields, StartsAfterTheOpeningCardsLeadAndWritesBackInDoublePrecision) {
    struct Case {
        double intro;
        float lead;
    };
    for (const Case c : {Case{2, 1.5f}, Case{0.3, 0}, Case{0, 0}, Case{0.5, 0}}) {
        SCOPED_TRACE(c.intro);
        EXPECT_FLOAT_EQ(float(ostrel::CardTiming(8, c.intro, 0).lead()), c.lead);
    }
    CameraShot shot = CameraShot::make(CameraMoveKind::orbit, 3, 2);
    EXPECT_FLOAT_EQ(ShotFields::shownStart(shot, 1.5f), 4.5f);
    ShotFields::setShownStart(shot, 5.0f, 1.5f);
    EXPECT_DOUBLE_EQ(shot.start, 3.5);
    EXPECT_EQ(ShotFields::startRange(1.5f, 8), (ValueRange{1.5f, 9.5f}));
}

TEST(ShotFields, LastsRangeIsNeverEmpty) {
    EXPECT_EQ(ShotFields::lastsRange(0.8), (ValueRange{1.0f, 1.1f}));
    EXPECT_EQ(ShotFields::lastsRange(0.5), (ValueRange{1.0f, 1.1f}));
    EXPECT_EQ(ShotFields::lastsRange(20), (ValueRange{1.0f, 20.0f}));
}

TEST(ShotFields, ThePresetsMenuOffersNoCustomMoveACustomMoveShowsItsName) {
    const std::vector<std::string> five{"Zoom to Area", "Orbit", "Push In", "Pull Back", "Sweep"};
    EXPECT_EQ(names(ShotFields::moveMenu(CameraMoveKind::orbit)), five);
    EXPECT_EQ(names(ShotFields::moveMenu(CameraMoveKind::zoomToArea)), five);
    auto six = five;
    six.push_back("Custom Move");
    const auto custom = ShotFields::moveMenu(CameraMoveKind::keyframes);
    EXPECT_EQ(names(custom), six);
    EXPECT_EQ(custom.back().item.value, CameraMoveKind::keyframes);
    EXPECT_EQ(custom[1].symbol, "rotate.3d");
}

TEST(ShotFields, EndingsAndNounsFollowTheKindAndTarget) {
    EXPECT_EQ(ShotFields::ending(CameraMoveKind::zoomToArea), ShotEnding::area);
    EXPECT_EQ(ShotFields::ending(CameraMoveKind::keyframes), ShotEnding::none);
    for (auto k : {CameraMoveKind::orbit, CameraMoveKind::pushIn, CameraMoveKind::pullBack, CameraMoveKind::sweep})
        EXPECT_EQ(ShotFields::ending(k), ShotEnding::amount);
    const CameraShot device = CameraShot::deviceMove(1, 2);
    EXPECT_EQ(ShotFields::sectionTitle(device), "Device Move");
    EXPECT_EQ(ShotFields::plural(device), "Device Moves");
    const CameraShot camera = CameraShot::make(CameraMoveKind::sweep, 1, 2);
    EXPECT_EQ(ShotFields::singular(camera), "Camera Move");
    EXPECT_EQ(ShotFields::plural(camera), "Camera Moves");
    EXPECT_DOUBLE_EQ(ShotFields::canvasTime(camera, 2.5), 3.5);
}

ostrel::Censor blur(double start, double end, std::string label = "Area") {
    ostrel::Censor c;
    c.start = start;
    c.end = end;
    c.label = std::move(label);
    return c;
}

TEST(CensorFields, SaysWhatItHides) {
    EXPECT_EQ(CensorFields::hides(blur(0, 1)), "An area you drew");
    EXPECT_EQ(CensorFields::hides(blur(0, 1, "Email")), "Email");
    EXPECT_EQ(CensorFields::hides(blur(0, 1, "area")), "area");
}

TEST(CensorFields, MovingTheStartCarriesTheLengthAndStaysInTheRecording) {
    struct Case {
        double start, end;
        float to;
        double wantStart, wantEnd;
    };
    const Case cases[] = {
        {2, 5, 8, 8, 10},      // the length is cut at the end
        {2, 5, 9.9f, 9.8, 10},  // the latest start
        {2, 5, 1, 1, 4},       // the length kept
        {2, 2.1, 3, 3, 3.2},   // a blur under 0.2 s gets 0.2
        {2, 5, -1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ostrel::Censor b = blur(c.start, c.end);
        CensorFields::setStart(b, c.to, 10);
        EXPECT_NEAR(b.start, c.wantStart, 1e-6);
        EXPECT_NEAR(b.end, c.wantEnd, 1e-6);
    }
    // A recording under 0.2 s: the start stays at 0, the end at its length.
    ostrel::Censor tiny = blur(0, 0.1);
    CensorFields::setStart(tiny, 0.05f, 0.1);
    EXPECT_EQ(tiny.start, 0);
    EXPECT_NEAR(tiny.end, 0.1, 1e-9);
    EXPECT_EQ(CensorFields::startRange(0.1), (ValueRange{0, 0.2f}));
    EXPECT_EQ(CensorFields::startRange(10), (ValueRange{0, 9.8f}));
}

TEST(CensorFields, LastsIsAtLeastAFifthOfASecondAndEndsInTheRecording) {
    ostrel::Censor b = blur(2, 2.1);
    EXPECT_FLOAT_EQ(CensorFields::lasts(b), 0.2f);
    CensorFields::setLasts(b, 0.1f, 10);
    EXPECT_NEAR(b.end, 2.2, 1e-6);
    CensorFields::setLasts(b, 30, 10);
    EXPECT_EQ(b.end, 10);
    EXPECT_EQ(b.start, 2);
    EXPECT_EQ(CensorFields::lastsRange(blur(2, 3), 10), (ValueRange{0.2f, 8}));
    EXPECT_EQ(CensorFields::lastsRange(blur(9.9, 10), 10), (ValueRange{0.2f, 0.4f}));
}

ostrel::TouchTrack track(double at, bool drag = false) {
    ostrel::TouchTrack t = ostrel::TouchSet::tap(at, 0.5f, 0.5f);
    if (drag) t.points.back().x += 0.2f;
    return t;
}

TEST(TapFields, TheFirstTrackInStoredOrderWithinTheToleranceWins) {
    ostrel::TouchSet touches;
    touches.tracks = {track(3.01), track(3.0, true), track(5)};
    // 3.0 lies closer to the second, but the first is within 0.02 s.
    const auto hit = TapFields::found(touches, std::nullopt, 3.0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, touches.tracks[0]);
    EXPECT_EQ(TapFields::noun(*hit), "Tap");
    EXPECT_EQ(TapFields::noun(touches.tracks[1]), "Drag");
    EXPECT_FALSE(TapFields::found(touches, std::nullopt, 3.04));
    EXPECT_FALSE(TapFields::found(touches, std::nullopt, 5.021));
    EXPECT_TRUE(TapFields::found(touches, std::nullopt, 4.981));
}

TEST(TapFields, ATrackInACutOutPartNeverMatches) {
    ostrel::TouchSet touches;
    touches.tracks = {track(5)};
    // 4...6 s cut out: the raw begin time equals the wanted time.
    const auto cut = listOf({piece(0, 4), piece(6, 10)});
    EXPECT_FALSE(TapFields::found(touches, cut, 5));
    touches.tracks.push_back(track(7));
    EXPECT_TRUE(TapFields::found(touches, cut, 5));  // 7 s of the recording is 5 s edited
}

TEST(TapFields, AtSubtractsTheTrimStart) {
    EXPECT_EQ(TapFields::atText(6.5, 2), "0:04.50");
    EXPECT_EQ(TapFields::atText(1, 2), "0:00.00");
}

TEST(TapFields, SectionsOfferedByTheTouchSet) {
    ostrel::TouchSet none;
    EXPECT_FALSE(TapFields::offersPointer(none));
    EXPECT_FALSE(TapFields::offersEffects(none));
    ostrel::TouchSet pointerOnly;
    pointerOnly.pointer = ostrel::PointerPath{track(1, true), 0.05f, 0};
    EXPECT_TRUE(TapFields::offersPointer(pointerOnly));
    EXPECT_TRUE(TapFields::offersEffects(pointerOnly));
    EXPECT_FALSE(TapFields::pointerOn(pointerOnly));
    pointerOnly.pointer->scale = 2;
    EXPECT_TRUE(TapFields::pointerOn(pointerOnly));
    EXPECT_EQ(TapFields::pointerScale(pointerOnly), 2);
    ostrel::TouchSet taps;
    taps.tracks = {track(1)};
    for (auto [source, offered] : {std::pair{ostrel::TouchSource::detected, true},
                                   {ostrel::TouchSource::imported, false},
                                   {ostrel::TouchSource::manual, false},
                                   {ostrel::TouchSource::none, false}}) {
        taps.source = source;
        EXPECT_EQ(TapFields::offersTouchDots(taps), offered);
    }
}

TEST(AudioFields, SpeedShownWithinTheEnginesBounds) {
    struct Case {
        double stored;
        float shown;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c : {Case{3, 3}, Case{0.1, 0.25f}, Case{9, 4}, Case{1.5, 1.5f},
                         Case{std::numeric_limits<double>::quiet_NaN(), 1}, Case{inf, 1}, Case{-inf, 1}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_FLOAT_EQ(AudioFields::shownSpeed(c.stored), c.shown);
    }
}

TEST(AudioFields, TimingRangesAndMute) {
    EXPECT_EQ(AudioFields::fromRange(std::nullopt), (ValueRange{0, 60}));
    EXPECT_EQ(AudioFields::fromRange(0.4), (ValueRange{0, 1}));
    EXPECT_EQ(AudioFields::fromRange(95), (ValueRange{0, 95}));
    EXPECT_EQ(AudioFields::startsRange(2, 2.05), (ValueRange{0, 0.1f}));
    EXPECT_EQ(AudioFields::startsRange(2, 12), (ValueRange{0, 10}));
    EXPECT_EQ(AudioFields::kFadeInRange.upper, 5);
    EXPECT_EQ(AudioFields::kFadeOutRange.upper, 6);
    EXPECT_EQ(AudioFields::volumeWritten(false), 0.8f);
    EXPECT_EQ(AudioFields::volumeWritten(true), 0);
    EXPECT_TRUE(AudioFields::muted(0));
    EXPECT_FALSE(AudioFields::muted(0.01f));
    EXPECT_EQ(AudioFields::fileName("/music/Theme.song.m4a"), "Theme.song");
}

}  // namespace nimbalo::itempagefields_test
