// Deleting the primary selection (each of the 13 kinds as one undo step),
// the tap search through a cut, and removing blur areas by label.
#include <gtest/gtest.h>

#include "NimbaloApp/editing/selection/TapSearch.h"
#include "SelectionRig.h"

namespace nimbalo {
namespace {

using K = Selection::Kind;
using test::SelectionRig;

// One item of every kind, all on show in one project.
struct EveryKind {
    ostrel::Title title;
    ostrel::CameraShot shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 1, 2);
    ostrel::Censor censor = test::foundCensor("Email");
    ostrel::AudioClip clip = ostrel::AudioClip::make("/a/v.m4a", ostrel::AudioLane::voice, 1);
    ostrel::DeviceTrack device = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Lead", "/a/lead.mov", 5, 0);
    ostrel::DeviceRotation rotation;
    ostrel::DeviceFold fold;
    ostrel::CaptionCue cue;
    ostrel::Callout callout;

    explicit EveryKind(AppModel& m) {
        rotation.at = 2;
        fold.at = 3;
        cue.start = 1;
        cue.end = 2;
        m.setTitles({title});
        m.setShots({shot});
        m.setCensors({censor});
        auto touches = m.touches();
        touches.tracks = {ostrel::TouchSet::tap(2, 0.5f, 0.5f)};
        m.setTouches(touches);
        auto sound = m.audio();
        sound.clips = {clip};
        sound.music = "/music/song.m4a";
        m.setAudio(sound);
        m.setExtraTracks({device});
        m.setRotationMarkers({rotation});
        m.setFoldMarkers({fold});
        auto captions = m.captions();
        captions.cues = {cue};
        m.setCaptions(captions);
        auto cards = m.cards();
        cards.intro = true;
        m.setCards(cards);
        m.setCallouts({callout});
        m.setOuterVideo(std::filesystem::path("/a/cover.mov"));
    }

    Selection of(K kind) const {
        switch (kind) {
            case K::title: return Selection::title(title.id);
            case K::shot: return Selection::shot(shot.id);
            case K::censor: return Selection::censor(censor.id);
            case K::tap: return Selection::tap(2);
            case K::audio: return Selection::audio(clip.id);
            case K::deviceTrack: return Selection::deviceTrack(device.id);
            case K::rotation: return Selection::rotation(rotation.id);
            case K::fold: return Selection::fold(fold.id);
            case K::caption: return Selection::caption(cue.id);
            case K::card: return Selection::cardOf(ostrel::CardKind::intro);
            case K::callout: return Selection::callout(callout.id);
            case K::music: return Selection::music();
            case K::cover: return Selection::cover();
        }
        return Selection::music();
    }

    // How many items of the kind the project holds.
    static size_t count(const AppModel& m, K kind) {
        switch (kind) {
            case K::title: return m.titles().size();
            case K::shot: return m.shots().size();
            case K::censor: return m.censors().size();
            case K::tap: return m.touches().tracks.size();
            case K::audio: return m.audio().clips.size();
            case K::deviceTrack: return m.extraTracks().size();
            case K::rotation: return m.rotationMarkers().size();
            case K::fold: return m.foldMarkers().size();
            case K::caption: return m.captions().cues.size();
            case K::card: return m.cards().intro ? 1 : 0;
            case K::callout: return m.callouts().size();
            case K::music: return m.audio().music ? 1 : 0;
            case K::cover: return m.outerVideo() ? 1 : 0;
        }
        return 0;
    }
};

TEST(DeleteSelection, EveryKindGoesAsOneUndoStepAndLeavesNothingSelected) {
    for (int k = 0; k <= int(K::cover); ++k) {
        const auto kind = K(k);
        SCOPED_TRACE(k);
        SelectionRig rig;
        const EveryKind items(rig.m());
        const size_t before = rig.steps();
        rig.m().select(items.of(kind));
        ASSERT_EQ(rig.m().selection(), items.of(kind));

        rig.f().items.deleteSelection();
        EXPECT_EQ(EveryKind::count(rig.m(), kind), 0u);
        EXPECT_EQ(rig.m().selection(), std::nullopt);
        EXPECT_EQ(rig.steps(), before + 1);
        // Every other kind stays.
        for (int other = 0; other <= int(K::cover); ++other) {
            if (other != k) {
                EXPECT_EQ(EveryKind::count(rig.m(), K(other)), 1u) << other;
            }
        }

        rig.m().undo();
        EXPECT_EQ(EveryKind::count(rig.m(), kind), 1u);
    }
}

TEST(DeleteSelection, ATapThatNoTrackBeginsAtRemovesNothingAndMakesNoStep) {
    SelectionRig rig;
    const EveryKind items(rig.m());
    const size_t before = rig.steps();
    rig.m().select(Selection::tap(2.03));
    rig.f().items.deleteSelection();
    EXPECT_EQ(rig.m().touches().tracks.size(), 1u);
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_EQ(rig.steps(), before);
}

TEST(DeleteSelection, NothingSelectedDeletesNothing) {
    SelectionRig rig;
    const EveryKind items(rig.m());
    const size_t before = rig.steps();
    rig.f().items.deleteSelection();
    EXPECT_EQ(rig.steps(), before);
}

TEST(TapSearch, MatchesWithinTwoHundredthsOnTheCutTimeLine) {
    ostrel::TouchSet touches;
    // Recording times 1 (cut out), 5 and 7.
    touches.tracks = {ostrel::TouchSet::tap(1, 0.1f, 0.1f), ostrel::TouchSet::tap(5, 0.2f, 0.2f),
                      ostrel::TouchSet::tap(7, 0.3f, 0.3f)};
    ostrel::EditList cut;
    cut.segments = {ostrel::EditSegment::make(4, 10)};  // recording 5 plays at 1
    EXPECT_EQ(TapSearch::tap(touches, cut, 1.0), 1u);
    EXPECT_EQ(TapSearch::tap(touches, cut, 1.019), 1u);
    EXPECT_EQ(TapSearch::tap(touches, cut, 0.981), 1u);
    EXPECT_EQ(TapSearch::tap(touches, cut, 1.021), std::nullopt);
    EXPECT_EQ(TapSearch::tap(touches, cut, 3.0), 2u);
    // Without a cut the recording time is the edited time.
    EXPECT_EQ(TapSearch::tap(touches, std::nullopt, 1.0), 0u);

    // Deleting a tap selected at its edited time removes that track.
    SelectionRig rig;
    auto set = rig.m().touches();
    set.tracks = touches.tracks;
    rig.m().setTouches(set);
    rig.installCut({{4, 10}});
    rig.m().select(Selection::tap(3.0));
    rig.f().items.deleteSelection();
    ASSERT_EQ(rig.m().touches().tracks.size(), 2u);
    EXPECT_EQ(ostrel::beginTime(rig.m().touches().tracks[1]), 5.0);
}

TEST(RemoveCensors, RemovesEveryMatchAsOneStepAndUnselectsThem) {
    SelectionRig rig;
    auto a = test::foundCensor("Email"), b = test::foundCensor("Phone"), c = test::foundCensor("Email");
    rig.m().setCensors({a, b, c});
    const size_t before = rig.steps();

    rig.sel().removeCensors("Nothing");
    EXPECT_EQ(rig.steps(), before);
    EXPECT_EQ(rig.m().censors().size(), 3u);

    rig.m().window().setExtendingSelection(true);
    rig.m().select(Selection::censor(b.id));
    rig.m().setAlsoSelected({Selection::censor(a.id), Selection::tap(1), Selection::censor(c.id)});
    rig.m().window().setExtendingSelection(false);
    rig.preview->censorsSent.reset();
    rig.sel().removeCensors("Email");
    EXPECT_EQ(rig.m().censors(), (std::vector<ostrel::Censor>{b}));
    EXPECT_EQ(rig.steps(), before + 1);
    EXPECT_EQ(rig.m().selection(), Selection::censor(b.id));
    EXPECT_EQ(rig.m().alsoSelected(), (AppModel::Selections{Selection::tap(1)}));
    ASSERT_TRUE(rig.preview->censorsSent.has_value());
    EXPECT_EQ(rig.preview->censorsSent->size(), 1u);

    rig.sel().removeCensors("Phone");
    EXPECT_TRUE(rig.m().censors().empty());
    EXPECT_EQ(rig.m().selection(), std::nullopt);
}

}  // namespace
}  // namespace nimbalo
