// The window's director on a model: nothing changes without a beat, device
// moves survive, the shot covers the trimmed video, the zoom rules and their
// refinement, board plans, the director-move checks, and what it learns from
// the recording's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../editing/EditingRig.h"
#include "support/FixedTitleMeasure.h"
#include "NimbaloApp/direction/Sections.h"

namespace nimbalo {
namespace director_test {

using test::EditingRig;

// A phone recording's screen 0.8 of a wide frame high; the body grazes the
// left edge when `grazing`.
ostrel::DeviceSample phoneSample(double t, bool grazing) {
    const double x = grazing ? -0.01 : 0.35;
    return ostrel::DeviceSample(t, ostrel::Rect{x + 0.05, 0.1, 0.2077, 0.8}, ostrel::Rect{x, 0.05, 0.3, 0.9});
}

struct DirectorRig : EditingRig {
    CameraDirector& d() { return f().director; }
    int sweeps = 0;
    // The device grazes an edge while the director's shot stays wide (after the first sweep).
    bool grazeWhileWide = false;
    // Otherwise: the sample at a time, given the strongest zoom of the shot and the sweep's number.
    std::function<ostrel::DeviceSample(double, float, int)> sample;

    DirectorRig() {
        preview->videoSizeValue = {1080, 2340};
        d().ports.sweep = [this](ostrel::OutputAspect) {
            const int number = sweeps;
            const bool first = sweeps++ == 0;
            if (sample) {
                std::vector<ostrel::DeviceSample> out;
                const float top = topZoom();
                const double len = preview->trimEndValue - preview->trimStartValue;
                for (double t = 0; t <= len; t += 0.25) out.push_back(sample(t, top, number));
                return out;
            }
            bool wide = true;
            for (const auto& shot : m().shots())
                for (const auto& k : shot.keys) wide = wide && k.zoom <= 1;
            std::vector<ostrel::DeviceSample> out;
            const double len = preview->trimEndValue - preview->trimStartValue;
            for (double t = 0; t <= len; t += 0.25) out.push_back(phoneSample(t, grazeWhileWide && !first && wide));
            return out;
        };
    }
    float topZoom() {
        float top = 0;
        for (const auto& s : cameraShots())
            for (const auto& k : s.keys) top = std::max(top, k.zoom);
        return top;
    }
};

TEST(Director, WithoutABeatNothingChangesAndTheCommandBeeps) {
    DirectorRig rig;
    rig.preview->trimEndValue = 3;
    const auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 1, 1);
    rig.m().setShots({zoom});
    EXPECT_FALSE(rig.d().applyDirector());
    EXPECT_EQ(rig.m().shots(), (std::vector<ostrel::CameraShot>{zoom}));
    EXPECT_FALSE(rig.d().lastDirected());
    rig.d().directCamera();
    EXPECT_EQ(rig.beeper.beeps, 1);
}

TEST(Director, OneShotOverTheTrimmedVideoBesideTheDeviceMoves) {
    DirectorRig rig;
    rig.tapAt({3, 8});
    rig.preview->trimStartValue = 1;
    rig.preview->trimEndValue = 21;
    const auto device = ostrel::CameraShot::deviceMove(2, 3);
    rig.m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 0, 4), device});
    ASSERT_TRUE(rig.d().applyDirector());
    ASSERT_EQ(rig.m().shots().size(), 2u);
    EXPECT_EQ(rig.m().shots()[0], device);
    const auto shot = rig.cameraShots().at(0);
    EXPECT_EQ(shot.kind, ostrel::CameraMoveKind::keyframes);
    EXPECT_EQ(shot.start, 0);
    EXPECT_DOUBLE_EQ(shot.duration, 20);
    EXPECT_EQ(rig.m().selection(), Selection::shot(shot.id));
    EXPECT_EQ(rig.d().lastDirected(), shot);
    EXPECT_TRUE(rig.d().hasUntouchedDirectorMove());
    EXPECT_GT(rig.topZoom(), 1.3f);

}

TEST(Director, CoarsePixelsKeepTheCameraWideUnlessAnEdgeAsksForALittleMore) {
    DirectorRig rig;
    rig.preview->videoSizeValue = {435, 942};  // so coarse that the strongest zoom is 1.2
    rig.tapAt({3});
    rig.d().setFound({{3, {0.5, 0.4}, {0.45, 0.38, 0.1, 0.04}, std::nullopt}}, {}, {});
    ASSERT_LT(rig.d().directorZoom().close, 1.25f);
    ASSERT_TRUE(rig.d().applyDirector());
    EXPECT_FLOAT_EQ(rig.topZoom(), 1);

    rig.grazeWhileWide = true;
    rig.sweeps = 0;
    ASSERT_TRUE(rig.d().applyDirector());
    const auto keys = rig.cameraShots().at(0).keys;
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const ostrel::CameraKeyframe& k) { return k.zoom == 1.12f; }));
}

TEST(Director, RefinementStopsAfterFourteenRewrites) {
    DirectorRig rig;
    rig.tapAt({3});
    // Grazing whatever the camera does, except in the wide baseline.
    rig.sample = [](double t, float, int sweep) { return phoneSample(t, sweep > 0); };
    ASSERT_TRUE(rig.d().applyDirector());
    EXPECT_EQ(rig.sweeps, 15);  // the baseline, the candidate and thirteen rewrites checked
    EXPECT_EQ(rig.cameraShots().size(), 1u);
}

TEST(Director, ACloseUpBacksOffATitleTheDeviceCoversAndSwingsLessWhenTurned) {
    // A body over a title in the middle of the frame while the zoom is above 1.5.
    const auto covering = [](double t, float top, int) {
        if (top <= 1.5f) return phoneSample(t, false);
        return ostrel::DeviceSample(t, ostrel::Rect{0.55, 0.1, 0.1, 0.8}, ostrel::Rect{0.3, 0.05, 0.4, 0.9});
    };
    fakes::FixedTitleMeasure measure;
    DirectorRig rig;
    rig.d().ports.measure = &measure;
    rig.tapAt({3});
    ostrel::Title title;
    title.text = "Plan your week";
    title.x = 0.5f;
    title.y = 0.5f;
    title.start = 2;
    title.duration = 4;
    rig.m().setTitles({title});
    rig.sample = covering;
    ASSERT_TRUE(rig.d().applyDirector());
    // Stepped back by 0.92 a pass, no further than it had to.
    EXPECT_LE(rig.topZoom(), 1.5f);
    EXPECT_GT(rig.topZoom(), 1.5f * 0.92f);

    // The titles lane switched off: nothing to back off from.
    rig.m().setOff(ostrel::TrackLane::titles, true);
    ASSERT_TRUE(rig.d().applyDirector());
    EXPECT_FLOAT_EQ(rig.topZoom(), 2.1f);

    // A screen seen edge-on softens the swing by 0.6 a pass until it is 4 or less.
    const auto landingYaw = [&] {
        const auto keys = rig.cameraShots().at(0).keys;
        return std::max_element(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.zoom < b.zoom; })->yaw;
    };
    rig.sample = {};
    ASSERT_TRUE(rig.d().applyDirector());
    const float straight = landingYaw();
    rig.sample = [](double t, float, int sweep) {
        if (sweep == 0) return phoneSample(t, false);
        return ostrel::DeviceSample(t, ostrel::Rect{0.48, 0.1, 0.05, 0.8}, ostrel::Rect{0.45, 0.05, 0.1, 0.9});
    };
    ASSERT_TRUE(rig.d().applyDirector());
    EXPECT_NEAR(landingYaw(), straight * std::pow(0.6, 4), 1e-4);
}

TEST(Director, AWidePlannedBeatNeverZooms) {
    DirectorRig rig;
    rig.grazeWhileWide = true;
    const ostrel::Rect button{0.45, 0.38, 0.1, 0.04};
    ASSERT_TRUE(rig.d().applyDirector(std::vector<PlannedBeat>{{3, 5, 3, button, std::nullopt, true, false, false}}));
    EXPECT_FLOAT_EQ(rig.topZoom(), 1);
}

TEST(Director, ABlankTapOnAPhoneZoomsOnlyWhenItsChangeStaysInView) {
    struct Case {
        std::optional<ostrel::Rect> change;
        bool zooms;
    };
    for (const Case c : {Case{std::nullopt, false}, Case{ostrel::Rect{0, 0.75, 1, 0.25}, false},
                         Case{ostrel::Rect{0.4, 0.35, 0.2, 0.1}, true}}) {
        DirectorRig rig;
        rig.tapAt({3});
        std::vector<TapOutcome> outcomes;
        if (c.change) outcomes.push_back({3, *c.change, 0.1});
        rig.d().setFound({}, outcomes, {3});
        ASSERT_TRUE(rig.d().applyDirector());
        EXPECT_EQ(rig.topZoom() > 1, c.zooms);
    }
}

TEST(Director, ABoardPlanIsFollowedUntilItsShotIsDeleted) {
    DirectorRig rig;
    rig.tapAt({3});
    const std::vector<PlannedBeat> plan{{10, 12, 10, std::nullopt, std::nullopt, false, false, false}};
    ASSERT_TRUE(rig.d().applyDirector(plan));
    ASSERT_TRUE(rig.d().boardPlan());
    EXPECT_EQ(rig.d().boardPlan()->beats, plan);

    ASSERT_TRUE(rig.d().applyDirector());
    ASSERT_TRUE(rig.d().boardPlan());
    EXPECT_EQ(rig.d().boardPlan()->shot, rig.cameraShots().at(0).id);

    rig.m().setShots({});
    ASSERT_TRUE(rig.d().applyDirector());
    EXPECT_FALSE(rig.d().boardPlan());
}

TEST(Director, TheDirectorMoveIsOneLongCameraShot) {
    DirectorRig rig;
    rig.tapAt({3, 9});
    ASSERT_TRUE(rig.d().applyDirector());
    EXPECT_TRUE(rig.d().hasDirectorMove());

    auto shots = rig.m().shots();
    shots.push_back(ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 5, 1));
    rig.m().setShots(shots);
    EXPECT_FALSE(rig.d().hasDirectorMove());

    shots.pop_back();
    shots[0].duration = 0.7 * 30;
    rig.m().setShots(shots);
    EXPECT_FALSE(rig.d().hasDirectorMove());
    EXPECT_FALSE(rig.d().hasUntouchedDirectorMove());
    shots[0].duration = 0.71 * 30;
    rig.m().setShots(shots);
    EXPECT_TRUE(rig.d().hasDirectorMove());
}

TEST(Director, TheCommandIsRefusedOnALockedCameraLane) {
    DirectorRig rig;
    rig.tapAt({3});
    rig.m().setLocked(ostrel::TrackLane::camera, true);
    rig.d().directCamera();
    EXPECT_TRUE(rig.m().shots().empty());
    EXPECT_EQ(rig.beeper.beeps, 0);
}

// ---- learning from the recording

std::shared_ptr<ostrel::VideoFrame> plainFrame(uint8_t grey) {
    auto frame = ostrel::VideoFrame::make(96, 60);
    for (int y = 0; y < frame->height(); ++y) std::fill_n(frame->row(y), frame->width() * 4, grey);
    return frame;
}

class KnownOnly final : public TapTargets {
public:
    std::optional<Located> locate(const ostrel::VideoFrame&, ostrel::Point) const override {
        return Located{{0, 0, 1, 1}, "Screen"};
    }
    std::optional<std::string> calloutName(const std::optional<std::string>& label) const override {
        return label ? std::optional<std::string>("“" + *label + "”") : std::nullopt;
    }
};

TEST(DirectorFinding, TapsInCutsAreLeftOutAndKnownControlsNeedNoFrame) {
    DirectorRig rig;
    rig.installCut({{0, 5}, {8, 30}});
    KnownOnly reader;
    rig.d().ports.targets = &reader;
    rig.d().knownControls = {{{0.3, 0.3}, {0.25, 0.28, 0.1, 0.04}, std::string("Buy")}};
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(2, 0.3f, 0.3f), ostrel::TouchSet::tap(6, 0.3f, 0.3f)};
    rig.m().setTouches(touches);
    // No pictures at all.
    rig.m().tasks().keep(rig.d().findTapTargets(rig.m().tasks().token()));
    rig.clock.turn();
    ASSERT_EQ(rig.d().tapTargets().size(), 1u);
    EXPECT_DOUBLE_EQ(rig.d().tapTargets()[0].sourceTime, 2);
    EXPECT_EQ(rig.d().tapTargets()[0].text, std::optional<std::string>("“Buy”"));
    EXPECT_EQ(rig.f().callouts.tapTargets(), rig.d().tapTargets());
    EXPECT_TRUE(rig.d().blankTaps().empty());

    // With pictures, the plain screen under the first tap makes it blank.
    rig.preview->frames = [](const std::vector<double>& times) {
        return std::vector<ostrel::PreviewPicture>(times.size(), plainFrame(200));
    };
    rig.m().tasks().keep(rig.d().findTapTargets(rig.m().tasks().token()));
    rig.clock.turn();
    EXPECT_EQ(rig.d().blankTaps(), (std::vector<double>{2}));
}

ostrel::Task<> awaitPortFinding(Director& port, ostrel::CancelToken token, bool& cancelled) {
    try {
        co_await port.findTapTargets(std::move(token));
    } catch (const ostrel::Cancelled&) {
        cancelled = true;
    }
}

TEST(DirectorFinding, ThePortsCallerCancelsItsWaitButNotTheFinding) {
    DirectorRig rig;
    KnownOnly reader;
    rig.d().ports.targets = &reader;
    rig.d().knownControls = {{{0.3, 0.3}, {0.25, 0.28, 0.1, 0.04}, std::string("Buy")}};
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(2, 0.3f, 0.3f)};
    rig.m().setTouches(touches);
    rig.preview->holdFrames = true;
    const ostrel::CancelToken caller = rig.m().tasks().token().child();
    bool cancelled = false;
    rig.m().tasks().keep(awaitPortFinding(rig.d().port(), caller, cancelled));
    caller.cancel();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(rig.d().tapTargets().empty());
    rig.preview->answerHeldFrames();
    rig.clock.turn();
    ASSERT_EQ(rig.d().tapTargets().size(), 1u);
    EXPECT_EQ(rig.f().callouts.tapTargets(), rig.d().tapTargets());
}

TEST(DirectorFinding, AFootageChangeMidRunStoresNothing) {
    DirectorRig rig;
    rig.tapAt({3});
    rig.d().setFound({{1, {0.5, 0.5}, {0, 0, 1, 1}, std::nullopt}}, {}, {1});
    rig.preview->frames = [&](const std::vector<double>& times) {
        rig.m().setFootage(ostrel::Footage::single("/clips/Other.mov", 30));
        return std::vector<ostrel::PreviewPicture>(times.size(), plainFrame(200));
    };
    rig.m().tasks().keep(rig.d().findTapTargets(rig.m().tasks().token()));
    rig.clock.turn();
    EXPECT_EQ(rig.d().tapTargets().size(), 1u);
    EXPECT_EQ(rig.d().blankTaps(), (std::vector<double>{1}));
}

// Reports every change it is asked about, keeping how many later pictures it got.
class EveryChange final : public TapOutcomes {
public:
    mutable std::vector<size_t> later;
    std::optional<Changed> changed(const ostrel::VideoFrame&, const std::vector<ScreenPicture>& pictures) const override {
        later.push_back(pictures.size());
        return Changed{{0.1, 0.1, 0.5, 0.5}, 0.25};
    }
};

TEST(DirectorFinding, OutcomesLookUntilTheNextTapAndNeverIntoACut) {
    DirectorRig rig;
    rig.installCut({{0, 10}, {12, 30}});
    KnownOnly reader;
    EveryChange changes;
    rig.d().ports.targets = &reader;
    rig.d().ports.outcomes = &changes;
    ostrel::TouchSet touches;
    for (double t : {3.0, 3.04, 5.0, 11.0}) touches.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
    rig.m().setTouches(touches);
    rig.preview->frames = [](const std::vector<double>& times) {
        return std::vector<ostrel::PreviewPicture>(times.size(), plainFrame(200));
    };
    rig.m().tasks().keep(rig.d().findTapTargets(rig.m().tasks().token()));
    rig.clock.turn();
    // Taps 0.04 s apart leave each other alone; the tap at 5 s stops both
    // at 4.9 s, and the one in the cut counts for nothing.
    EXPECT_EQ(changes.later, (std::vector<size_t>{2, 2, 3}));
    std::vector<double> found;
    for (const auto& o : rig.d().tapOutcomes()) found.push_back(o.sourceTime);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NEAR(found[1], 3.04, 1e-6);
    EXPECT_EQ(rig.d().tapTargets().size(), 3u);
    EXPECT_EQ(rig.d().blankTaps().size(), 3u);
    EXPECT_EQ(rig.d().tapOutcomes()[0].rect, (ostrel::Rect{0.1, 0.1, 0.5, 0.5}));
}

TEST(DirectorFinding, APointerReadyStartWaitsForThePointerToArrive) {
    DirectorRig rig;
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(5, 0.5f, 0.4f)};
    ostrel::PointerPath pointer;
    pointer.path.points = {{3, 0.1f, 0.1f}, {4, 0.2f, 0.2f}, {4.6f, 0.5f, 0.4f}, {5, 0.5f, 0.4f}};
    pointer.height = 0.03f;
    pointer.scale = 1.5f;
    touches.pointer = pointer;
    rig.m().setTouches(touches);
    rig.d().setFound({}, {}, {5});
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 3, 3);
    zoom.rect = {0.3f, 0.3f, 0.4f, 0.3f};
    // 0.3 s before the pointer was last outside the area, earlier than the tap - 0.6.
    ASSERT_TRUE(rig.d().pointerReadyStart(zoom));
    EXPECT_NEAR(*rig.d().pointerReadyStart(zoom), 3.7, 1e-6);
    // Not past the shot's own start.
    zoom.start = 3.66;
    zoom.duration = 2;
    EXPECT_FALSE(rig.d().pointerReadyStart(zoom));
}

// Stripes: a picture full of detail.
std::shared_ptr<ostrel::VideoFrame> stripedFrame() {
    auto frame = ostrel::VideoFrame::make(96, 60);
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) std::fill_n(frame->row(y) + 4 * x, 4, uint8_t((x + y) % 2 ? 255 : 0));
    return frame;
}

struct WideRig : DirectorRig {
    test::GivenTouches noTaps;
    test::GivenActivities changes;
    int fetches = 0;
    // Whether the picture at a timeline time is plain.
    std::function<bool(double)> plainAt = [](double) { return true; };

    explicit WideRig(std::vector<ScreenActivity> scrolls) {
        preview->videoSizeValue = {1920, 1080};
        changes.found = std::move(scrolls);
        f().scans.ports().tapScan = &Scans::touchTapScan();
        f().recording.ports().touches = &noTaps;
        f().recording.ports().activities = &changes;
        f().scans.detectTaps(false);
        settle();
        preview->frames = [this](const std::vector<double>& times) {
            ++fetches;
            std::vector<ostrel::PreviewPicture> out;
            for (double t : times) out.push_back(plainAt(t) ? plainFrame(200) : stripedFrame());
            return out;
        };
    }
    void find() {
        m().tasks().keep(d().findTapTargets(m().tasks().token()));
        clock.turn();
    }
};

TEST(DirectorFinding, AWideRecordingsScrollsSettleAndAreNotLookedAtAgain) {
    const ScreenActivity scroll{5, 6, {0, 0, 1, 1}, ScreenActivity::Kind::scroll};
    WideRig rig({scroll, {9, 9.05, {0, 0, 1, 1}, ScreenActivity::Kind::scroll}});
    ASSERT_EQ(rig.f().scans.activities().size(), 2u);
    rig.d().setFound({{1, {0.5, 0.5}, {0, 0, 1, 1}, std::nullopt}}, {TapOutcome{1, {0, 0, 1, 1}, 1}}, {1});
    // Only the newest picture shows the settled screen.
    rig.plainAt = [](double t) { return t > 6.1; };
    rig.find();
    ASSERT_EQ(rig.d().sections().size(), 1u);  // the second scroll is too short to look at
    EXPECT_DOUBLE_EQ(rig.d().sections()[0].sourceTime, 5);
    EXPECT_DOUBLE_EQ(rig.d().sections()[0].settled, 6.2);
    // No taps: the tap lists empty while the sections are found.
    EXPECT_TRUE(rig.d().tapTargets().empty());
    EXPECT_TRUE(rig.d().tapOutcomes().empty());
    EXPECT_TRUE(rig.d().blankTaps().empty());

    const int fetched = rig.fetches;
    rig.find();
    EXPECT_EQ(rig.fetches, fetched);
    EXPECT_EQ(rig.d().sections().size(), 1u);
}

TEST(DirectorFinding, ASectionSettlesWhereTheMatchingRunBreaks) {
    WideRig rig({{5, 6, {0, 0, 1, 1}, ScreenActivity::Kind::scroll}});
    rig.plainAt = [](double t) { return t > 5.5; };  // 6.2, 5.9 and 5.6 alike; 5.3 not
    rig.find();
    ASSERT_EQ(rig.d().sections().size(), 1u);
    EXPECT_NEAR(rig.d().sections()[0].settled, 5.6, 1e-9);
}

TEST(DirectorFinding, AFootageChangeWhileSectionsAreReadStoresNone) {
    WideRig rig({{5, 6, {0, 0, 1, 1}, ScreenActivity::Kind::scroll}});
    rig.d().setSections({ScreenSection{1, 2, {}}});
    rig.preview->frames = [&](const std::vector<double>& times) {
        rig.m().setFootage(ostrel::Footage::single("/clips/Other.mov", 30));
        return std::vector<ostrel::PreviewPicture>(times.size(), plainFrame(200));
    };
    rig.find();
    EXPECT_EQ(rig.d().sections(), (std::vector<ScreenSection>{{1, 2, {}}}));
}

TEST(DirectorFinding, OnlyAWideRecordingHasSections) {
    DirectorRig rig;  // a phone recording
    rig.d().setSections({ScreenSection{1, 2, {}}});
    rig.m().tasks().keep(rig.d().findSections(rig.m().tasks().token()));
    rig.clock.turn();
    EXPECT_TRUE(rig.d().sections().empty());
}

TEST(DirectorFinding, SectionCandidatesAndTheSettledMoment) {
    const auto edits = ostrel::EditList::identity(30);
    // Every candidate at or before start + 0.3.
    EXPECT_FALSE(Sections::candidates({5, 5.05, {0, 0, 1, 1}, ScreenActivity::Kind::scroll}, edits));
    const auto some = Sections::candidates({5, 5.95, {0, 0, 1, 1}, ScreenActivity::Kind::scroll}, edits);
    ASSERT_TRUE(some);
    EXPECT_EQ(some->sources.size(), 3u);  // 6.15, 5.85, 5.55
    EXPECT_DOUBLE_EQ(some->sources.front(), 6.15);
    auto cut = edits;
    cut.cut(5.8, 6.0);
    EXPECT_FALSE(Sections::candidates({5, 5.95, {0, 0, 1, 1}, ScreenActivity::Kind::scroll}, cut));

    ostrel::Review::DetailMap calm;
    calm.busy.assign(size_t(ostrel::Review::DetailMap::columns * ostrel::Review::DetailMap::rows), false);
    ostrel::Review::DetailMap busy = calm;
    busy.busy.assign(busy.busy.size(), true);
    const std::vector<double> sources{6.2, 5.9, 5.6};
    EXPECT_EQ(Sections::settled(sources, {calm, busy, calm}), 6.2);
    EXPECT_EQ(Sections::settled(sources, {calm, calm, std::nullopt}), 5.9);
    EXPECT_EQ(Sections::settled(sources, {calm, calm, calm}), 5.6);
    EXPECT_FALSE(Sections::settled(sources, {std::nullopt, calm, calm}));
}

TEST(DirectorFinding, APointerReadyStartOnlyForAZoomAtABlankTap) {
    DirectorRig rig;
    rig.tapAt({5});
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 4, 3);
    zoom.rect = {0.3f, 0.3f, 0.4f, 0.3f};
    EXPECT_FALSE(rig.d().pointerReadyStart(zoom));
    rig.d().setFound({}, {}, {5});
    EXPECT_NEAR(*rig.d().pointerReadyStart(zoom) , 4.4, 1e-6);
    EXPECT_FALSE(rig.d().pointerReadyStart(ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 10)));
}

}  // namespace director_test
}  // namespace nimbalo
