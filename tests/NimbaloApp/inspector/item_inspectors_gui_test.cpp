// The pages of camera and device moves, blur areas, taps and audio clips,
// and the music track, as a person meets them: what each row shows, what
// its controls write and how many undo steps they make, which rows come
// and go, and the three pages' screenshots.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QComboBox>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/documents/DesktopRoot.h"
#include "NimbaloApp/shell/widgets/WindowPanels.h"
#include "NimbaloApp/inspector/widgets/AudioClipInspector.h"
#include "NimbaloApp/inspector/widgets/CensorInspector.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSwitchSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"
#include "NimbaloApp/inspector/widgets/ItemPage.h"
#include "NimbaloApp/inspector/widgets/MusicInspector.h"
#include "NimbaloApp/inspector/widgets/ShotInspector.h"
#include "NimbaloApp/inspector/widgets/TapEffectsSections.h"
#include "NimbaloApp/inspector/widgets/TapInspector.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/model/WindowState.h"
#include "support/FakePreview.h"
#include "support/FakePrompter.h"
#include "support/Shots.h"

namespace nimbalo::item_inspectors_gui_test {

using ostrel::AudioClip;
using ostrel::CameraMoveKind;
using ostrel::CameraShot;
using test::ModelRig;

// The number of undo steps the watch records for what was changed.
int64_t steps(ModelRig& r) {
    const int64_t before = r.m().revision();
    r.settle();
    return r.m().revision() - before;
}

// The first descendant of that type (the kit's widgets carry no meta-object of their own).
template <class T>
T* childOf(QWidget* w) {
    for (QWidget* child : w->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

float shown(ValueSlider* slider) { return float(slider->kitAdjustable()->value); }
ValueRange rangeOf(ValueSlider* slider) {
    const auto a = slider->kitAdjustable();
    return {float(a->lower), float(a->upper)};
}

QStringList entries(QComboBox* menu) {
    QStringList out;
    for (int i = 0; i < menu->count(); ++i) out << menu->itemText(i);
    return out;
}

void takeShot(QWidget& page, const std::string& name) {
    page.resize(340, page.sizeHint().height());
    page.show();
    QApplication::processEvents();
    page.resize(340, page.sizeHint().height());
    QApplication::processEvents();
    ASSERT_FALSE(saveShot(page, name).empty());
}

class ItemInspectorsGui : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

// ---- camera and device moves

struct ShotRig {
    ModelRig r;
    CameraShot shot;
    std::unique_ptr<ShotInspector> page;

    // The page gets the editor's rows (the keyframe editor) as the window does, unless `makers` are given.
    explicit ShotRig(CameraShot s, double length = 10, const PanelMakers& makers = desktopPanels(nullptr)->inspector)
        : shot(s) {
        r.m().setShots({shot});
        r.m().select(Selection::shot(shot.id));
        r.settle();
        page = std::make_unique<ShotInspector>(r.f(), makers, *r.f().inspection.shotBinding(shot.id), length);
    }
    CameraShot now() const { return r.model->shots().at(0); }
};

TEST_F(ItemInspectorsGui, ShotStartsAfterTheOpeningCardAndWritesBack) {
    ShotRig p(CameraShot::make(CameraMoveKind::orbit, 3, 2));
    p.r.preview->cardTimingValue = ostrel::CardTiming(8, 2, 0);
    p.page->refresh();
    EXPECT_FLOAT_EQ(shown(p.page->starts()), 4.5f);
    EXPECT_EQ(rangeOf(p.page->starts()), (ValueRange{1.5f, 11.5f}));
    p.page->starts()->kitAdjust(5.0);
    EXPECT_NEAR(p.now().start, 3.5, 1e-6);
    EXPECT_EQ(steps(p.r), 1);

    // A short opening card leads nothing.
    p.r.preview->cardTimingValue = ostrel::CardTiming(8, 0.3, 0);
    p.page->refresh();
    EXPECT_FLOAT_EQ(shown(p.page->starts()), 3.5f);
}

TEST_F(ItemInspectorsGui, LastsRunsFromOneSecondOverTheRecording) {
    ShotRig shortOne(CameraShot::make(CameraMoveKind::sweep, 0, 0.8), 0.8);
    EXPECT_EQ(rangeOf(shortOne.page->lasts()), (ValueRange{1.0f, 1.1f}));
    // A stored duration under 1 s stays until the slider moves.
    EXPECT_FLOAT_EQ(shown(shortOne.page->lasts()), 0.8f);
    ShotRig longOne(CameraShot::make(CameraMoveKind::sweep, 0, 3), 20);
    EXPECT_EQ(rangeOf(longOne.page->lasts()), (ValueRange{1.0f, 20.0f}));
}

TEST_F(ItemInspectorsGui, EditAsKeyframesTurnsAnOrbitIntoACustomMoveInOneStep) {
    PanelMakers makers;
    makers.keyframeEditor = [](Features&, Binding<CameraShot>, QWidget* parent) -> QWidget* {
        auto* place = new QWidget(parent);
        place->setObjectName("keyframeEditorPlace");
        return place;
    };
    ShotRig p(CameraShot::make(CameraMoveKind::orbit, 1, 3), 10, makers);
    EXPECT_EQ(p.page->section()->title(), "Camera Move");
    ASSERT_TRUE(p.page->movePicker());
    EXPECT_EQ(entries(p.page->movePicker()->menu()),
              (QStringList{"Zoom to Area", "Orbit", "Push In", "Pull Back", "Sweep"}));
    EXPECT_EQ(p.page->movePicker()->menu()->currentText(), "Orbit");
    ASSERT_TRUE(p.page->amount());
    EXPECT_FALSE(p.page->keyframesSection());
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete Camera Move");

    ASSERT_TRUE(p.page->editAsKeyframes());
    p.page->editAsKeyframes()->click();
    EXPECT_EQ(p.now().kind, CameraMoveKind::keyframes);
    EXPECT_EQ(steps(p.r), 1);
    ASSERT_TRUE(p.page->movePicker());
    QComboBox* menu = p.page->movePicker()->menu();
    EXPECT_EQ(menu->count(), 6);
    EXPECT_EQ(menu->currentText(), "Custom Move");
    EXPECT_FALSE(p.page->amount());
    EXPECT_FALSE(p.page->editAsKeyframes());
    ASSERT_TRUE(p.page->keyframesSection());
    EXPECT_EQ(p.page->keyframesSection()->title(), "Keyframes");
    // The keyframe editor's place, filled by what the window's makers make.
    EXPECT_TRUE(p.page->keyframesSection()->findChild<QWidget*>("keyframeEditorPlace"));

    p.r.m().undo();
    EXPECT_EQ(p.now().kind, CameraMoveKind::orbit);
    EXPECT_EQ(p.page->movePicker()->menu()->count(), 5);
    EXPECT_TRUE(p.page->amount());
}

TEST_F(ItemInspectorsGui, TheMoveMenuKeepsTimesAndAmount) {
    CameraShot s = CameraShot::make(CameraMoveKind::orbit, 2, 4);
    s.amount = 0.7f;
    ShotRig p(s);
    p.page->movePicker()->menu()->activated(4);
    EXPECT_EQ(p.now().kind, CameraMoveKind::sweep);
    EXPECT_EQ(p.now().start, 2);
    EXPECT_EQ(p.now().duration, 4);
    EXPECT_FLOAT_EQ(p.now().amount, 0.7f);
    p.page->movePicker()->menu()->activated(0);
    EXPECT_FALSE(p.page->amount());
    ASSERT_TRUE(p.page->editOnCanvas());
    EXPECT_EQ(p.page->redraw()->text(), QString::fromUtf8("Redraw\u2026"));
}

TEST_F(ItemInspectorsGui, ADeviceMoveHasNoMoveMenu) {
    ShotRig p(CameraShot::deviceMove(1, 3));
    EXPECT_EQ(p.page->section()->title(), "Device Move");
    EXPECT_FALSE(p.page->movePicker());
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete Device Move");
    ostrel::Title t;
    p.r.m().setTitles({t});
    p.r.m().setSelection({Selection::shot(p.shot.id), Selection::title(t.id)});
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete 2 Items");
}

TEST_F(ItemInspectorsGui, EditOnCanvasPausesAtTheShotAndRedrawStartsDrawing) {
    ShotRig p(CameraShot::make(CameraMoveKind::zoomToArea, 2.5, 3));
    p.r.preview->trimStartValue = 1;
    p.r.preview->play();
    p.page->editOnCanvas()->click();
    EXPECT_FALSE(p.r.preview->playing);
    ASSERT_FALSE(p.r.preview->seeks.empty());
    EXPECT_DOUBLE_EQ(p.r.preview->seeks.back(), 3.5);
    p.page->redraw()->click();
    EXPECT_TRUE(p.r.m().window().drawingZoom());
    EXPECT_FALSE(p.r.m().window().addingTaps());
}

// ---- blur areas

struct CensorRig {
    ModelRig r;
    ostrel::Censor censor;
    std::unique_ptr<CensorInspector> page;

    explicit CensorRig(double start, double end, std::string label = "Area") {
        censor.start = start;
        censor.end = end;
        censor.label = std::move(label);
        r.m().setSourceDuration(10);
        r.m().setCensors({censor});
        r.m().select(Selection::censor(censor.id));
        r.settle();
        open();
    }
    void open() {
        page.reset();
        page = std::make_unique<CensorInspector>(r.f(), *r.f().inspection.censorBinding(censor.id));
    }
    ostrel::Censor now() const { return r.model->censors().at(0); }
};

TEST_F(ItemInspectorsGui, BlurSaysWhatItHidesAndMovesInsideTheRecording) {
    CensorRig p(2, 5);
    EXPECT_EQ(p.page->hides()->value()->text(), "An area you drew");
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete Blur");
    ASSERT_TRUE(p.page->starts());
    p.page->starts()->kitAdjust(8);
    EXPECT_NEAR(p.now().start, 8, 1e-6);
    EXPECT_NEAR(p.now().end, 10, 1e-6);
    EXPECT_EQ(steps(p.r), 1);
    EXPECT_EQ(rangeOf(p.page->lasts()), (ValueRange{0.2f, 2.0f}));
    p.page->starts()->kitAdjust(9.9);  // clamped by the slider to 9.8
    EXPECT_NEAR(p.now().start, 9.8, 1e-6);
    EXPECT_NEAR(p.now().end, 10, 1e-6);
    EXPECT_EQ(rangeOf(p.page->lasts()), (ValueRange{0.2f, 0.4f}));

    CensorRig scan(2, 2.1, "Email");
    EXPECT_EQ(scan.page->hides()->value()->text(), "Email");
    EXPECT_FLOAT_EQ(shown(scan.page->lasts()), 0.2f);
    scan.page->lasts()->kitAdjust(0.1);
    EXPECT_NEAR(scan.now().end, 2.2, 1e-6);
}

TEST_F(ItemInspectorsGui, WholeVideoHidesTheTimesAndAStillShowsOnlyWhatItHides) {
    CensorRig p(2, 5);
    ASSERT_TRUE(p.page->wholeVideo());
    p.page->wholeVideo()->toggle()->click();
    EXPECT_TRUE(p.now().wholeVideo);
    EXPECT_FALSE(p.page->starts());
    EXPECT_FALSE(p.page->lasts());
    EXPECT_EQ(p.now().start, 2);  // kept for when it is switched off
    p.page->wholeVideo()->toggle()->click();
    EXPECT_TRUE(p.page->starts());

    p.r.preview->still = true;
    p.open();
    EXPECT_TRUE(p.page->hides());
    EXPECT_FALSE(p.page->wholeVideo());
    EXPECT_FALSE(p.page->starts());
    EXPECT_FALSE(p.page->lasts());
}

// ---- taps

ostrel::TouchTrack touchAt(double at, bool drag = false) {
    ostrel::TouchTrack t = ostrel::TouchSet::tap(at, 0.5f, 0.5f);
    if (drag) t.points.back().x += 0.2f;
    return t;
}

struct TapRig {
    ModelRig r;
    std::unique_ptr<TapInspector> page;

    TapRig(std::vector<ostrel::TouchTrack> tracks, double time,
           ostrel::TouchSource source = ostrel::TouchSource::detected) {
        ostrel::TouchSet touches;
        touches.tracks = std::move(tracks);
        touches.source = source;
        r.m().setTouches(touches);
        r.m().select(Selection::tap(time));
        r.settle();
        page = std::make_unique<TapInspector>(r.f(), time);
    }
};

TEST_F(ItemInspectorsGui, TapPageNamesTheTapAndItsTimeAfterTheTrim) {
    TapRig p({touchAt(6.5)}, 6.5);
    p.r.preview->trimStartValue = 2;
    p.page->refresh();
    ASSERT_TRUE(p.page->found());
    EXPECT_EQ(p.page->section()->title(), "Tap");
    EXPECT_EQ(p.page->at()->value()->text(), "0:04.50");
    ASSERT_TRUE(p.page->calloutButton());
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete Tap");

    // Nothing read on screen under the tap: the callouts say they could not tell.
    p.page->calloutButton()->click();
    EXPECT_EQ(p.r.m().window().timelineNotice(), std::optional<std::string>("Couldn't find what this tap landed on."));

    // Deleted under the page: empty.
    p.r.m().setTouches({});
    EXPECT_FALSE(p.page->found());
}

TEST_F(ItemInspectorsGui, ADragHasNoCalloutButton) {
    TapRig p({touchAt(3, true)}, 3);
    EXPECT_EQ(p.page->section()->title(), "Drag");
    EXPECT_FALSE(p.page->calloutButton());
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete Drag");
}

TEST_F(ItemInspectorsGui, ZoomToThisTapAddsAZoomAsAStepOfItsOwn) {
    TapRig p({touchAt(4)}, 4);
    p.page->zoomButton()->click();
    ASSERT_EQ(p.r.m().shots().size(), 1u);
    EXPECT_EQ(p.r.m().shots()[0].kind, CameraMoveKind::zoomToArea);
    p.r.settle();
    p.r.m().undo();
    EXPECT_TRUE(p.r.m().shots().empty());
}

TEST_F(ItemInspectorsGui, SwitchesWriteTheirStartingValuesNotThePreviousOnes) {
    TapRig p({touchAt(4)}, 4);
    TapEffectsSections* fx = p.page->effects();
    ASSERT_TRUE(fx->ripples());
    ASSERT_TRUE(fx->autoZoom());
    ostrel::Style s = p.r.m().style();
    s.rippleSize = 0.9f;
    s.autoZoom = 0.8f;
    p.r.m().setStyle(s);
    fx->ripples()->sectionSwitch()->click();
    EXPECT_EQ(p.r.m().style().rippleSize, 0);
    fx->ripples()->sectionSwitch()->click();
    EXPECT_FLOAT_EQ(p.r.m().style().rippleSize, 0.4f);
    fx->autoZoom()->sectionSwitch()->click();
    EXPECT_EQ(p.r.m().style().autoZoom, 0);
    fx->autoZoom()->sectionSwitch()->click();
    EXPECT_FLOAT_EQ(p.r.m().style().autoZoom, 0.5f);
    EXPECT_EQ(steps(p.r), 1);
}

TEST_F(ItemInspectorsGui, RippleColourRowOnlyForACustomColour) {
    TapRig p({touchAt(4)}, 4);
    TapEffectsSections* fx = p.page->effects();
    ostrel::Style s = p.r.m().style();
    s.rippleAutoColor = true;
    p.r.m().setStyle(s);
    EXPECT_FALSE(childOf<InspectorColorRow>(fx->ripples()));
    auto* colour = childOf<InspectorPicker>(fx->ripples());
    ASSERT_TRUE(colour);
    EXPECT_EQ(entries(colour->menu()), (QStringList{"From Background", "Custom"}));
    colour->menu()->activated(1);
    EXPECT_FALSE(p.r.m().style().rippleAutoColor);
    QApplication::processEvents();
    EXPECT_TRUE(childOf<InspectorColorRow>(fx->ripples()));
}

TEST_F(ItemInspectorsGui, TouchDotsOnlyForDetectedTouches) {
    for (auto [source, offered] : {std::pair{ostrel::TouchSource::detected, true},
                                   {ostrel::TouchSource::imported, false},
                                   {ostrel::TouchSource::manual, false}}) {
        TapRig p({touchAt(4)}, 4, source);
        EXPECT_EQ(p.page->effects()->touchDots() != nullptr, offered);
    }
}

TEST_F(ItemInspectorsGui, APointerOnlySetShowsPointerRipplesAndAutoZoom) {
    ModelRig r;
    ostrel::TouchSet touches;
    touches.pointer = ostrel::PointerPath{touchAt(1, true), 0.05f, 1.5f};
    touches.source = ostrel::TouchSource::imported;
    r.m().setTouches(touches);
    TapEffectsSections fx(r.f());
    ASSERT_TRUE(fx.pointer());
    EXPECT_TRUE(fx.ripples());
    EXPECT_TRUE(fx.autoZoom());
    EXPECT_FALSE(fx.touchDots());
    EXPECT_TRUE(fx.callouts());
    fx.pointer()->sectionSwitch()->click();
    EXPECT_EQ(r.m().touches().pointer->scale, 0);
    fx.pointer()->sectionSwitch()->click();
    EXPECT_FLOAT_EQ(r.m().touches().pointer->scale, 1.5f);
    auto* size = childOf<ValueSlider>(fx.pointer());
    ASSERT_TRUE(size);
    size->kitAdjust(2.5);
    EXPECT_FLOAT_EQ(r.m().touches().pointer->scale, 2.5f);

    // Neither tracks nor a pointer: no section at all.
    r.m().setTouches({});
    EXPECT_FALSE(fx.pointer());
    EXPECT_FALSE(fx.ripples());
    EXPECT_FALSE(fx.callouts());
}

// ---- audio clips

struct AudioRig {
    ModelRig r;
    AudioClip clip;
    bool sound = true;
    std::unique_ptr<AudioClipInspector> page;

    explicit AudioRig(AudioClip c = AudioClip::make("/sounds/Whoosh.m4a", ostrel::AudioLane::music, 1)) : clip(c) {
        auto a = r.m().audio();
        a.clips = {clip};
        r.m().setAudio(a);
        r.m().select(Selection::audio(clip.id));
        r.settle();
        open();
    }
    void open() {
        page.reset();
        page = std::make_unique<AudioClipInspector>(r.f(), clip.id, [this] { return sound; });
    }
    AudioClip now() const { return r.model->audio().clips.at(0); }
};

TEST_F(ItemInspectorsGui, MuteOffRestoresFourFifthsAndEachSwitchIsAStep) {
    AudioRig p;
    EXPECT_EQ(p.page->file()->value()->text(), "Whoosh");
    auto* mute = p.page->mute()->toggle();
    EXPECT_FALSE(mute->isChecked());
    p.page->volume()->kitAdjust(0.3);
    p.r.settle();
    mute->click();
    EXPECT_EQ(p.now().volume, 0);
    EXPECT_TRUE(p.page->mute()->toggle()->isChecked());
    mute->click();
    EXPECT_FLOAT_EQ(p.now().volume, 0.8f);
    // Each write of the operation records the state before it.
    p.r.m().undo();
    EXPECT_EQ(p.now().volume, 0);
    p.r.m().undo();
    EXPECT_FLOAT_EQ(p.now().volume, 0.3f);

    // A drag to 0 shows "Mute" on.
    p.page->volume()->kitAdjust(0);
    EXPECT_TRUE(p.page->mute()->toggle()->isChecked());
}

TEST_F(ItemInspectorsGui, AVolumeDragIsOneStep) {
    AudioRig p;
    for (double v : {0.9, 0.7, 0.6, 0.5}) p.page->volume()->kitAdjust(v);
    EXPECT_EQ(steps(p.r), 1);
    EXPECT_FLOAT_EQ(p.now().volume, 0.5f);
    p.page->speed()->kitAdjust(1.5);
    p.page->speed()->kitAdjust(1.8);
    EXPECT_EQ(steps(p.r), 1);  // bound directly, like the volume
    EXPECT_DOUBLE_EQ(p.now().speed, double(1.8f));
}

TEST_F(ItemInspectorsGui, SpeedIsHandedWithinTheEnginesBounds) {
    for (auto [stored, seen] : {std::pair{3.0, 3.0f}, {0.1, 0.25f}, {9.0, 4.0f}}) {
        AudioClip c = AudioClip::make("/sounds/Beep.wav", ostrel::AudioLane::effects, 0);
        c.speed = stored;
        AudioRig p(c);
        EXPECT_FLOAT_EQ(shown(p.page->speed()), seen);
        EXPECT_EQ(rangeOf(p.page->speed()), (ValueRange{0.5f, 2.0f}));
    }
}

TEST_F(ItemInspectorsGui, TimingAndFadeRanges) {
    AudioRig p;
    EXPECT_EQ(rangeOf(p.page->from()), (ValueRange{0, 60}));
    auto lengths = p.r.f().items.audioLengths();
    lengths[p.clip.url] = 0.4;
    p.r.f().items.setAudioLengths(lengths);
    EXPECT_EQ(rangeOf(p.page->from()), (ValueRange{0, 1}));
    EXPECT_EQ(rangeOf(p.page->fadeIn()), (ValueRange{0, 5}));
    EXPECT_EQ(rangeOf(p.page->fadeOut()), (ValueRange{0, 6}));
    EXPECT_EQ(rangeOf(p.page->starts()), (ValueRange{0, 10}));
    p.r.preview->trimStartValue = 2;
    p.r.preview->trimEndValue = 2.05;
    p.page->refresh();
    EXPECT_EQ(rangeOf(p.page->starts()), (ValueRange{0, 0.1f}));
    p.page->fadeOut()->kitAdjust(6);
    EXPECT_EQ(p.now().fadeOut, 6);
}

TEST_F(ItemInspectorsGui, DuckingAndEveryTapFollowTheRecording) {
    AudioRig p;
    EXPECT_TRUE(p.page->duck());
    EXPECT_FALSE(p.page->everyTap());
    p.sound = false;
    ostrel::TouchSet touches;
    touches.tracks = {touchAt(1), touchAt(4)};
    p.r.m().setTouches(touches);
    EXPECT_FALSE(p.page->duck());
    ASSERT_TRUE(p.page->everyTap());

    // The clip's own tap (1 s) gets no copy; the copy goes to the effects lane, unlooped.
    AudioClip looping = p.now();
    looping.loop = true;
    auto a = p.r.m().audio();
    a.clips = {looping};
    p.r.m().setAudio(a);
    p.r.settle();
    p.page->everyTap()->click();
    const auto clips = p.r.m().audio().clips;
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[1].start, 4);
    EXPECT_EQ(clips[1].lane, ostrel::AudioLane::effects);
    EXPECT_FALSE(clips[1].loop);
    EXPECT_NE(clips[1].id, clips[0].id);
}

TEST_F(ItemInspectorsGui, EveryTapBeepsWithoutATapInTheVideo) {
    AudioRig p;
    ostrel::TouchSet touches;
    touches.tracks = {touchAt(12)};  // past the trimmed end
    p.r.m().setTouches(touches);
    ASSERT_TRUE(p.page->everyTap());
    const int64_t before = p.r.m().revision();
    p.page->everyTap()->click();
    EXPECT_EQ(p.r.m().audio().clips.size(), 1u);
    EXPECT_EQ(p.r.m().revision(), before);
}

TEST_F(ItemInspectorsGui, AGoneClipLeavesThePageEmpty) {
    AudioRig p;
    EXPECT_TRUE(p.page->shown());
    p.r.m().setAudio({});
    EXPECT_FALSE(p.page->shown());
}

// ---- the music track

struct MusicRig {
    ModelRig r;
    test::FakePrompter prompter;
    std::unique_ptr<MusicInspector> page;

    MusicRig() {
        auto a = r.m().audio();
        a.music = "/music/Theme.mp3";
        r.m().setAudio(a);
        r.m().select(Selection::music());
        r.m().setPrompter(&prompter);
        r.settle();
        page = std::make_unique<MusicInspector>(r.f());
    }
};

TEST_F(ItemInspectorsGui, MusicFadesStopAtFiveAndVolumeAtAHundred) {
    MusicRig p;
    ASSERT_TRUE(p.page->shown());
    EXPECT_EQ(p.page->file()->value()->text(), "Theme");
    EXPECT_EQ(rangeOf(p.page->volume()), (ValueRange{0, 1}));
    EXPECT_EQ(rangeOf(p.page->fadeIn()), (ValueRange{0, 5}));
    EXPECT_EQ(rangeOf(p.page->fadeOut()), (ValueRange{0, 5}));
    p.page->fadeOut()->kitAdjust(9);
    EXPECT_EQ(p.r.m().audio().musicFadeOut, 5);
    p.page->volume()->kitAdjust(0.4);
    EXPECT_FLOAT_EQ(p.r.m().audio().musicVolume, 0.4f);
    EXPECT_EQ(steps(p.r), 1);
    EXPECT_EQ(p.page->deleteButton()->text(), "Delete Music");
}

TEST_F(ItemInspectorsGui, ReplaceAddsAClipAndDropsTheTrackInOneStep) {
    MusicRig p;
    p.prompter.openFiles = {"/music/New Song.m4a"};
    p.page->replace()->click();
    ASSERT_EQ(p.prompter.opened.size(), 1u);
    EXPECT_EQ(p.prompter.opened[0].message, "Choose a music track");
    const auto a = p.r.m().audio();
    ASSERT_EQ(a.clips.size(), 1u);
    EXPECT_EQ(a.clips[0].lane, ostrel::AudioLane::music);
    EXPECT_FALSE(a.music);
    EXPECT_FALSE(p.page->shown());
    EXPECT_EQ(steps(p.r), 1);
    p.r.m().undo();
    EXPECT_TRUE(p.r.m().audio().music);
    EXPECT_TRUE(p.r.m().audio().clips.empty());
}

TEST_F(ItemInspectorsGui, ReplaceOnALockedLaneShowsTheNotice) {
    MusicRig p;
    p.prompter.openFiles = {"/music/New Song.m4a"};
    p.r.m().setLocked(ostrel::TrackLane::music, true);
    p.page->replace()->click();
    EXPECT_TRUE(p.prompter.opened.empty());
    EXPECT_TRUE(p.r.m().window().timelineNotice());
    EXPECT_TRUE(p.r.m().audio().music);
    EXPECT_TRUE(p.r.m().audio().clips.empty());
}

TEST_F(ItemInspectorsGui, DeleteMusicClearsTheTrack) {
    MusicRig p;
    p.page->deleteButton()->click();
    EXPECT_FALSE(p.r.m().audio().music);
    EXPECT_FALSE(p.page->shown());
    p.r.settle();
    p.r.m().undo();
    EXPECT_TRUE(p.r.m().audio().music);
}

// ---- the item page's choice

TEST_F(ItemInspectorsGui, TheItemPageShowsEachPage) {
    ModelRig r;
    const CameraShot shot = CameraShot::make(CameraMoveKind::orbit, 1, 2);
    r.m().setShots({shot});
    r.m().select(Selection::shot(shot.id));
    ItemPage page(r.f(), PanelMakers{}, nullptr);
    EXPECT_TRUE(dynamic_cast<ShotInspector*>(page.inspector()));

    ostrel::Censor c;
    c.end = 1;
    c.label = "Area";
    r.m().setCensors({c});
    r.m().select(Selection::censor(c.id));
    page.refresh();
    EXPECT_TRUE(dynamic_cast<CensorInspector*>(page.inspector()));

    const AudioClip clip = AudioClip::make("/sounds/A.wav", ostrel::AudioLane::voice, 0);
    auto a = r.m().audio();
    a.clips = {clip};
    a.music = "/music/M.mp3";
    r.m().setAudio(a);
    r.m().select(Selection::audio(clip.id));
    page.refresh();
    EXPECT_TRUE(dynamic_cast<AudioClipInspector*>(page.inspector()));
    r.m().select(Selection::music());
    page.refresh();
    EXPECT_TRUE(dynamic_cast<MusicInspector*>(page.inspector()));

    ostrel::TouchSet touches;
    touches.tracks = {touchAt(2)};
    r.m().setTouches(touches);
    r.m().select(Selection::tap(2));
    page.refresh();
    EXPECT_TRUE(dynamic_cast<TapInspector*>(page.inspector()));
}

// ---- screenshots

TEST_F(ItemInspectorsGui, ScreenshotOfAnOrbit) {
    ShotRig p(CameraShot::make(CameraMoveKind::orbit, 1, 3));
    takeShot(*p.page, "inspector-shot.png");
}

TEST_F(ItemInspectorsGui, ScreenshotOfATap) {
    TapRig p({touchAt(4.5)}, 4.5);
    ostrel::Style s = p.r.m().style();
    s.rippleSize = 0.4f;
    s.autoZoom = 0;
    p.r.m().setStyle(s);
    takeShot(*p.page, "inspector-tap.png");
}

TEST_F(ItemInspectorsGui, ScreenshotOfAnAudioClip) {
    AudioRig p;
    ostrel::TouchSet touches;
    touches.tracks = {touchAt(3)};
    p.r.m().setTouches(touches);
    takeShot(*p.page, "inspector-audio.png");
}

TEST_F(ItemInspectorsGui, ScreenshotOfABlurAndTheMusic) {
    CensorRig blur(2, 5, "Email");
    takeShot(*blur.page, "inspector-blur.png");
    MusicRig music;
    takeShot(*music.page, "inspector-music.png");
}

}  // namespace nimbalo::item_inspectors_gui_test
