// Taps, focus, zoom and blur areas, the private-info scan, deleting many
// items and the clipboard, on a model with fake canvas and scanner.
#include <gtest/gtest.h>

#include "../EditingRig.h"
#include "NimbaloApp/editing/FormatTime.h"

namespace nimbalo {
namespace {

using test::EditingRig;
using test::foundCensor;
using test::HeldScanner;
using ostrel::TrackLane;

// The preview shows the recorded screen one to one, so drags map unchanged.
class FakeCanvas final : public CanvasPoints {
public:
    std::optional<float> focus;
    std::optional<float> focusAt(float, float) override { return focus; }
    std::optional<Point> screenPoint(double x, double y) override { return Point{x, y}; }
    std::optional<Point> framePoint(double, double x, double y) override { return Point{x, y}; }
};

struct PrivacyRig : EditingRig {
    FakeCanvas canvas;
    HeldScanner scanner;
    PrivacyRig() {
        f().items.ports.canvasPoints = &canvas;
        f().scans.ports().privacyScanner = &scanner;
    }
};

TEST(Focus, ClampsToTwoAndGivesAnUnblurredStyleSomeBlur) {
    struct Case {
        float value, blurBefore, focus, blurAfter;
    };
    for (auto c : {Case{2.5f, 0, 2, 0.3f}, Case{-3, 0, -2, 0.3f}, Case{1.2f, 0.1f, 1.2f, 0.1f}}) {
        PrivacyRig rig;
        auto s = rig.m().style();
        s.lensBlur = c.blurBefore;
        rig.m().setStyle(s);
        rig.m().window().setPickingFocus(true);
        rig.canvas.focus = c.value;
        rig.f().items.focus(0.5, 0.5);
        EXPECT_FALSE(rig.m().window().pickingFocus());
        EXPECT_EQ(rig.m().style().focusOffset, c.focus) << c.value;
        EXPECT_EQ(rig.m().style().lensBlur, c.blurAfter) << c.value;
    }
    PrivacyRig rig;
    rig.canvas.focus = std::numeric_limits<float>::quiet_NaN();
    const auto before = rig.m().style();
    rig.f().items.focus(0.5, 0.5);
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_EQ(rig.m().style(), before);
}

TEST(Taps, AddedTapsSortAndRemovalsSkipRepeatsAndEmptyLists) {
    PrivacyRig rig;
    rig.preview->timeValue = 5;
    rig.f().items.addTap(0.2, 0.3);
    rig.preview->timeValue = 2;
    rig.f().items.addTap(0.4, 0.5);
    ASSERT_EQ(rig.m().touches().tracks.size(), 2u);
    EXPECT_EQ(ostrel::beginTime(rig.m().touches().tracks[0]), 2);
    EXPECT_EQ(rig.m().touches().source, ostrel::TouchSource::manual);

    rig.settle();
    const auto steps = rig.m().historyPosition();
    rig.f().items.removeTaps({}, true);
    rig.settle();
    EXPECT_EQ(rig.m().historyPosition(), steps);

    rig.f().items.removeTaps({1, 1, 0, 7}, true);
    EXPECT_TRUE(rig.m().touches().tracks.empty());
    EXPECT_EQ(rig.m().touches().source, ostrel::TouchSource::none);
    EXPECT_EQ(rig.m().touches().indicatorRadius, 0);
}

TEST(CameraMoves, NewMovesLastBetweenOneSecondAndTheirLimit) {
    struct Case {
        double time, camera, device;
    };
    // 30 s recording: 10 s left, 0.4 s left, and a playhead before the trim start.
    for (auto c : {Case{20, 3.5, 3}, Case{29.6, 1, 1}}) {
        PrivacyRig rig;
        rig.preview->timeValue = c.time;
        rig.f().items.addShot(ostrel::CameraMoveKind::orbit);
        rig.f().items.addDeviceMove();
        ASSERT_EQ(rig.m().shots().size(), 2u);
        EXPECT_DOUBLE_EQ(rig.m().shots()[0].duration, c.camera);
        EXPECT_DOUBLE_EQ(rig.m().shots()[1].duration, c.device);
        EXPECT_EQ(rig.f().items.selectedShot(), rig.m().shots()[1].id);
    }
    PrivacyRig rig;
    rig.preview->trimStartValue = 4;
    rig.preview->timeValue = 1;
    rig.m().window().setAddingTaps(true);
    rig.f().items.addShot(ostrel::CameraMoveKind::pushIn);
    EXPECT_EQ(rig.m().shots().at(0).start, 0);
    rig.f().items.addShot(ostrel::CameraMoveKind::zoomToArea);
    EXPECT_EQ(rig.m().shots().size(), 1u);
    EXPECT_TRUE(rig.m().window().drawingZoom());
    EXPECT_FALSE(rig.m().window().addingTaps());
}

TEST(ZoomAreas, ThresholdsRedrawAndLength) {
    PrivacyRig rig;
    EXPECT_FALSE(rig.f().items.finishZoomArea({0.2, 0.2}, {0.21, 0.5}));  // 0.01 wide is not above 0.01
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_TRUE(rig.m().shots().empty());

    struct Case {
        double time, length;
    };
    for (auto c : {Case{28, 2}, Case{29.5, 1}, Case{20, 3}}) {
        PrivacyRig r;
        r.preview->timeValue = c.time;
        ASSERT_TRUE(r.f().items.finishZoomArea({0.1, 0.2}, {0.5, 0.6}));
        EXPECT_DOUBLE_EQ(r.m().shots().at(0).duration, c.length);
    }

    rig.preview->timeValue = 3;
    ASSERT_TRUE(rig.f().items.finishZoomArea({0.5, 0.6}, {0.1, 0.2}));
    const auto made = rig.m().shots().at(0);
    EXPECT_NEAR(made.rect[0], 0.1, 1e-6);
    EXPECT_NEAR(made.rect[3], 0.4, 1e-6);
    rig.f().items.redrawZoom(made.id);
    ASSERT_TRUE(rig.f().items.finishZoomArea({0.0, 0.0}, {0.3, 0.3}));
    const auto redrawn = rig.m().shots().at(0);
    EXPECT_EQ(rig.m().shots().size(), 1u);
    EXPECT_EQ(redrawn.start, made.start);
    EXPECT_EQ(redrawn.duration, made.duration);
    EXPECT_NEAR(redrawn.rect[2], 0.3, 1e-6);
    EXPECT_EQ(rig.f().items.selectedShot(), made.id);
}

TEST(BlurAreas, ADrawnAreaCoversTheWholeVideoForThreeSecondsAtThePlayhead) {
    PrivacyRig rig;
    rig.installCut({{2, 10}, {15, 25}});
    rig.preview->timeValue = 9;  // recording time 16
    rig.f().items.drawCensor();
    EXPECT_TRUE(rig.m().window().drawingCensor());
    ASSERT_TRUE(rig.f().items.finishZoomArea({0.4, 0.4}, {0.406, 0.406}));  // 0.006 is above 0.005
    EXPECT_FALSE(rig.m().window().drawingCensor());
    const auto area = rig.m().censors().at(0);
    EXPECT_EQ(area.label, "Area");
    EXPECT_TRUE(area.wholeVideo);
    EXPECT_DOUBLE_EQ(area.start, 16);
    EXPECT_DOUBLE_EQ(area.end, 19);
    ASSERT_TRUE(rig.preview->censorsSent.has_value());
    EXPECT_EQ(rig.preview->censorsSent->size(), 1u);
}

// Inside the opening card the playhead stands before 0; the card shows the
// trim start's frame, so that is where a new tap or blur area goes.
TEST(BlurAreas, ATapOrAreaAddedInsideTheOpeningCardStartsAtTheTrimStart) {
    struct Case {
        bool cut;
        double trimStart, recordingTime;
    };
    for (const Case c : {Case{false, 0, 0}, Case{false, 1.5, 1.5}, Case{true, 0, 2}, Case{true, 1, 3}}) {
        SCOPED_TRACE(::testing::Message() << "cut " << c.cut << ", trim start " << c.trimStart);
        PrivacyRig rig;
        if (c.cut) rig.installCut({{2, 10}, {15, 25}});
        auto cards = rig.m().cards();
        cards.intro = true;
        rig.m().setCards(cards);
        rig.preview->introValue = 2;
        rig.preview->trimStartValue = c.trimStart;
        rig.preview->timeValue = -1.2;
        rig.f().items.addTap(0.2, 0.3);
        rig.f().items.drawCensor();
        ASSERT_TRUE(rig.f().items.finishCensorArea({0.1, 0.1}, {0.3, 0.3}));
        ASSERT_EQ(rig.m().touches().tracks.size(), 1u);
        EXPECT_DOUBLE_EQ(ostrel::beginTime(rig.m().touches().tracks[0]), c.recordingTime);
        EXPECT_DOUBLE_EQ(rig.m().censors().at(0).start, c.recordingTime);
        EXPECT_DOUBLE_EQ(rig.m().censors().at(0).end, c.recordingTime + 3);
    }
}

TEST(PrivacyScan, FoundAreasReplaceEarlierScansAsOneStepAndKeepDrawnOnes) {
    PrivacyRig rig;
    rig.f().items.drawCensor();
    ASSERT_TRUE(rig.f().items.finishCensorArea({0.1, 0.1}, {0.3, 0.3}));
    rig.settle();
    const auto drawn = rig.m().censors();

    rig.f().scans.findPrivateInfo();
    EXPECT_TRUE(rig.f().scans.scanningPrivacy());
    ASSERT_EQ(rig.scanner.pending.size(), 1u);
    rig.scanner.pending[0].second(0.5);
    EXPECT_EQ(rig.m().activity()->progress, 0.5);
    rig.scanner.pending[0].first({foundCensor("Phone"), foundCensor("Card"), foundCensor("Phone")}, nullptr);
    EXPECT_EQ(rig.m().censors().size(), 4u);
    EXPECT_EQ(rig.f().scans.privacyStatus(),
              "Blurred card numbers, phone numbers. Names, addresses and passwords aren't looked for: use Blur an Area.");
    EXPECT_FALSE(rig.f().scans.scanningPrivacy());
    EXPECT_EQ(rig.m().activity(), std::nullopt);
    rig.settle();
    rig.m().undo();
    EXPECT_EQ(rig.m().censors(), drawn);
    rig.m().redo();
    EXPECT_EQ(rig.m().censors().size(), 4u);

    rig.f().scans.findPrivateInfo();
    rig.scanner.pending[1].first({}, nullptr);
    EXPECT_EQ(rig.m().censors(), drawn);
    EXPECT_EQ(rig.f().scans.privacyStatus(),
              "No emails, phone numbers, card or bank account numbers, or keys found. Names, addresses and "
              "passwords aren't looked for: use Blur an Area.");
}

TEST(PrivacyScan, AnotherRecordingLoadedMeanwhileDropsTheResult) {
    PrivacyRig rig;
    rig.f().scans.findPrivateInfo();
    rig.m().setFootage(ostrel::Footage::single("/clips/Other.mov", 12));
    rig.scanner.pending[0].first({foundCensor("Email")}, nullptr);
    EXPECT_TRUE(rig.m().censors().empty());
    EXPECT_EQ(rig.f().scans.privacyStatus(), "");
}

TEST(DeleteAllSelected, ATitleACaptionAndAnAudioClipGoAsOneUndoStep) {
    PrivacyRig rig;
    ostrel::Title title;
    ostrel::CaptionCue cue;
    cue.start = 1;
    cue.end = 2;
    auto clip = ostrel::AudioClip::make("/a/v.m4a", ostrel::AudioLane::voice, 1);
    rig.m().setTitles({title});
    auto track = rig.m().captions();
    track.cues = {cue};
    rig.m().setCaptions(track);
    auto sound = rig.m().audio();
    sound.clips = {clip};
    rig.m().setAudio(sound);
    rig.settle();
    rig.m().setSelection({Selection::title(title.id), Selection::caption(cue.id), Selection::audio(clip.id)});
    rig.f().items.deleteAllSelected();
    EXPECT_TRUE(rig.m().titles().empty());
    EXPECT_TRUE(rig.m().captions().cues.empty());
    EXPECT_TRUE(rig.m().audio().clips.empty());
    EXPECT_TRUE(rig.m().allSelected().empty());
    rig.settle();
    rig.m().undo();
    EXPECT_EQ(rig.m().titles().size(), 1u);
    EXPECT_EQ(rig.m().captions().cues.size(), 1u);
    EXPECT_EQ(rig.m().audio().clips.size(), 1u);
}

// Items a lock leaves selected (a callout, the music, a tap, a device track
// selected beside another item) stay on Delete, with the lock's notice; the
// unlocked rest of the selection still goes.
TEST(DeleteAllSelected, ItemsOnLockedLanesOrDevicesStayWithTheLockNotice) {
    const auto lockedLane = [](const std::string& lane) {
        return lane + " is locked. Unlock it beside its name on the timeline to change it.";
    };
    struct Case {
        Selection::Kind kind;
        std::string notice;
    };
    const Case cases[] = {
        {Selection::Kind::callout, lockedLane("Titles")},
        {Selection::Kind::music, lockedLane("Music")},
        {Selection::Kind::tap, lockedLane("Taps")},
        {Selection::Kind::deviceTrack, "That device is locked. Unlock it beside its name on the timeline to change it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        PrivacyRig rig;
        ostrel::Callout callout;
        rig.m().setCallouts({callout});
        auto sound = rig.m().audio();
        sound.music = "/music/song.m4a";
        rig.m().setAudio(sound);
        auto touches = rig.m().touches();
        touches.tracks = {ostrel::TouchSet::tap(2, 0.5f, 0.5f)};
        rig.m().setTouches(touches);
        auto device = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Lead", "/a/lead.mov", 5, 0);
        rig.m().setExtraTracks({device});
        ostrel::CaptionCue cue;
        cue.start = 4;
        cue.end = 5;
        auto track = rig.m().captions();
        track.cues = {cue};
        rig.m().setCaptions(track);
        rig.settle();

        const Selection locked = c.kind == Selection::Kind::callout ? Selection::callout(callout.id)
                                 : c.kind == Selection::Kind::music ? Selection::music()
                                 : c.kind == Selection::Kind::tap   ? Selection::tap(2)
                                                                    : Selection::deviceTrack(device.id);
        // The caption is the primary selection, so locking the device keeps it selected.
        rig.m().setSelection({locked, Selection::caption(cue.id)});
        for (auto lane : {TrackLane::titles, TrackLane::music, TrackLane::taps}) rig.m().setLocked(lane, true);
        rig.m().setDeviceTrackLocked(device.id, true);
        ASSERT_TRUE(rig.m().isSelected(locked));

        rig.f().items.deleteAllSelected();
        EXPECT_TRUE(rig.m().captions().cues.empty());
        EXPECT_EQ(rig.m().callouts().size(), 1u);
        EXPECT_EQ(rig.m().audio().music, std::optional<std::filesystem::path>("/music/song.m4a"));
        EXPECT_EQ(rig.m().touches().tracks.size(), 1u);
        EXPECT_EQ(rig.m().extraTracks().size(), 1u);
        EXPECT_EQ(rig.m().window().timelineNotice(), c.notice);
    }

    // A locked item alone: nothing changes and no step is recorded.
    PrivacyRig rig;
    ostrel::Callout callout;
    rig.m().setCallouts({callout});
    rig.settle();
    rig.m().select(Selection::callout(callout.id));
    rig.m().setLocked(TrackLane::titles, true);
    const auto steps = rig.m().history().size();
    rig.f().items.deleteAllSelected();
    rig.settle();
    EXPECT_EQ(rig.m().callouts().size(), 1u);
    EXPECT_EQ(rig.m().history().size(), steps);
    EXPECT_EQ(rig.m().window().timelineNotice(), lockedLane("Titles"));
}

TEST(DeleteAllSelected, AKeyframeGoesAloneUnlessTwoWouldBeLeft) {
    PrivacyRig rig;
    auto move = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 3);
    ASSERT_EQ(move.keys.size(), 2u);
    rig.m().setShots({move});
    rig.m().select(Selection::shot(move.id));
    rig.m().window().setSelectedKeyframe(move.keys[0].id);
    rig.f().items.deleteAllSelected();
    EXPECT_EQ(rig.m().shots().at(0).keys.size(), 2u);
    EXPECT_EQ(rig.m().window().timelineNotice(),
              "A move needs at least 2 keyframes. Deselect the keyframe or right-click the bar to delete the move.");

    auto third = ostrel::CameraKeyframe::make(0.5);
    move.keys.push_back(third);
    rig.m().setShots({move});
    rig.m().window().setSelectedKeyframe(third.id);
    rig.f().items.deleteAllSelected();
    EXPECT_EQ(rig.m().shots().at(0).keys.size(), 2u);
    EXPECT_EQ(rig.f().items.selectedShot(), move.id);
    EXPECT_EQ(rig.m().window().selectedKeyframe(), std::nullopt);
}

TEST(Clipboard, PasteKeepsSpacingAndRefusesNearTheEnd) {
    PrivacyRig rig;
    ostrel::Title a, b;
    a.start = 1;
    b.start = 3;
    rig.m().setTitles({a, b});
    rig.m().setSelection({Selection::title(a.id), Selection::title(b.id)});
    rig.f().items.copyTimelineSelection();
    EXPECT_EQ(rig.m().window().timelineNotice(), "Copied 2 items. ⌘V pastes them at the playhead.");
    rig.settle();

    rig.preview->timeValue = 10;
    rig.f().items.pasteTimeline();
    ASSERT_EQ(rig.m().titles().size(), 4u);
    // The primary selection (b) is copied first, so its copy is placed first.
    EXPECT_EQ(rig.m().titles()[2].start, 12);
    EXPECT_EQ(rig.m().titles()[3].start, 10);
    EXPECT_NE(rig.m().titles()[3].id, a.id);
    EXPECT_EQ(rig.m().selection(), Selection::title(rig.m().titles()[3].id));
    rig.settle();
    rig.m().undo();
    EXPECT_EQ(rig.m().titles().size(), 2u);

    rig.preview->timeValue = 29.95;
    rig.f().items.pasteTimeline();
    EXPECT_EQ(rig.m().titles().size(), 2u);
    EXPECT_EQ(rig.m().window().timelineNotice(), "No room after the end of the video. Move the playhead earlier.");

    rig.preview->timeValue = 28;
    rig.f().items.pasteTimeline();
    EXPECT_EQ(rig.m().titles().size(), 3u);
    EXPECT_EQ(rig.m().window().timelineNotice(), "Some items didn't fit before the end of the video.");
}

TEST(Clipboard, LockedLanesAndWholeVideoAreas) {
    PrivacyRig rig;
    ostrel::Title title;
    auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 2, 2);
    ostrel::Censor area = foundCensor("Area");
    area.wholeVideo = true;
    area.rect = {0.5f, 0.9f, 0.2f, 0.1f};
    ItemEdits::timelineClipboard() = {title, shot, area};
    rig.m().setLocked(ostrel::TrackLane::camera, true);
    rig.f().items.pasteTimeline();
    EXPECT_EQ(rig.m().titles().size(), 1u);
    EXPECT_TRUE(rig.m().shots().empty());
    ASSERT_EQ(rig.m().censors().size(), 1u);
    EXPECT_NEAR(rig.m().censors()[0].rect[0], 0.54, 1e-6);
    EXPECT_NEAR(rig.m().censors()[0].rect[1], 0.9, 1e-6);
    EXPECT_EQ(rig.m().allSelected().size(), 2u);
}

TEST(FormatTime, MinutesAndPaddedSeconds) {
    for (auto [t, text] : std::vector<std::pair<double, std::string>>{
             {75.5, "1:15.50"}, {5, "0:05.00"}, {3600, "60:00.00"}, {-2, "0:00.00"}, {59.5, "0:59.50"}, {61.25, "1:01.25"}})
        EXPECT_EQ(formatTime(t), text) << t;
}

}  // namespace
}  // namespace nimbalo
