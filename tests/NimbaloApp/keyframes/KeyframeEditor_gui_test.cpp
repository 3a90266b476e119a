// The keyframe editor as the shot inspector shows it: a custom move bound
// by its id, the playhead moved on the fake preview and announced through
// the editor's time watch.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>

#include "../WidgetApp.h"
#include "../editing/keyframes/KeyframeRig.h"
#include "NimbaloApp/keyframes/widgets/ChannelChips.h"
#include "NimbaloApp/keyframes/widgets/CurveEditor.h"
#include "NimbaloApp/keyframes/widgets/GraphLayers.h"
#include "NimbaloApp/keyframes/widgets/KeyedField.h"
#include "NimbaloApp/keyframes/widgets/KeyframeButtons.h"
#include "NimbaloApp/keyframes/widgets/KeyframeEditor.h"
#include "NimbaloApp/keyframes/widgets/KeyframeGraph.h"
#include "NimbaloApp/keyframes/widgets/SecondsSlider.h"
#include "NimbaloApp/model/Defaults.h"
#include "support/EventPump.h"
#include "support/FakePreview.h"
#include "support/Shots.h"

namespace nimbalo {
namespace keyframe_editor_gui_test {

using ostrel::CameraChannel;
using ostrel::CameraEasing;
using test::keyAt;

// The playhead's watch, fired by the test as a playing preview would be.
struct TimeSource {
    std::vector<std::function<void()>> listeners;
    KeyframeEditor::Watch watch() {
        return [this](std::function<void()> changed) -> std::shared_ptr<void> {
            listeners.push_back(std::move(changed));
            return std::make_shared<int>(0);
        };
    }
    void tick() {
        for (auto& l : listeners) l();
    }
};

void turnLoop() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Three keys of a 1 s camera move starting at 1 s: rest, a turn with zoom
// and lens, and a tilt back.
struct EditorRig : test::KeyframeRig {
    TimeSource time;
    std::unique_ptr<KeyframeEditor> editor;
    explicit EditorRig(std::vector<ostrel::CameraKeyframe> keys =
                           {keyAt(0, {}, CameraEasing::easeInOut),
                            keyAt(0.5, {{CameraChannel::yaw, 20}, {CameraChannel::zoom, 1.6f}, {CameraChannel::lens, 70}},
                                  CameraEasing::easeIn),
                            keyAt(1, {{CameraChannel::pitch, -8}, {CameraChannel::panX, 0.1f}})},
                       Defaults* defaults = nullptr)
        : KeyframeRig(std::move(keys), 1.0, ostrel::ShotTarget::camera, defaults) {
        ensureWidgetApplication();
        editor = std::make_unique<KeyframeEditor>(f(), shotId, time.watch());
        editor->resize(340, editor->heightForWidth(340));
        editor->show();
        turnLoop();
    }
    void moveTo(double x) {
        playAt(x);
        time.tick();
        turnLoop();
    }
    KeyedField* field(const std::string& title) {
        for (auto* f : editor->fields())
            if (f->spec().title == title) return f;
        return nullptr;
    }
};

TEST(KeyframeEditor, NamesTheKeyWithinAFrameAndEnablesDelete) {
    EditorRig r;
    r.moveTo(0.52);
    EXPECT_EQ(r.editor->statusTitle()->text(), "Keyframe 2 of 3");
    EXPECT_TRUE(r.editor->deleteButton()->isEnabled());
    EXPECT_EQ(r.editor->deleteButton()->accessibleName(), "Delete keyframe at playhead");
    r.moveTo(0.54);
    EXPECT_EQ(r.editor->statusTitle()->text(), "3 keyframes");
    EXPECT_TRUE(r.editor->statusTime()->text().endsWith(" · between"));
    EXPECT_FALSE(r.editor->deleteButton()->isEnabled());
    EXPECT_EQ(r.editor->deleteButton()->toolTip(), "The playhead isn't on a keyframe");
    EXPECT_TRUE(r.editor->previousButton()->isEnabled());
    r.editor->nextButton()->click();
    EXPECT_DOUBLE_EQ(r.preview->timeValue, 2.0);
    EXPECT_EQ(r.m().window().selectedKeyframe(), r.shot().keys[2].id);
}

TEST(KeyframeEditor, TwoKeysCannotLoseOne) {
    EditorRig r({keyAt(0, {}), keyAt(1, {{CameraChannel::yaw, 10}})});
    r.moveTo(1);
    EXPECT_FALSE(r.editor->deleteButton()->isEnabled());
    EXPECT_EQ(r.editor->deleteButton()->toolTip(), "A custom move needs at least two keyframes");
    EXPECT_FALSE(r.editor->keyAllButton()->isEnabled());  // the key here keys everything
}

TEST(KeyframeEditor, UnkeyingAChannelKeyedOnlyHereBeepsOnce) {
    EditorRig r;
    auto s = r.shot();
    for (size_t i : {0u, 2u}) s.keys[i].keyed &= uint16_t(~ostrel::CameraChannels::bit(CameraChannel::roll));
    r.binding().set(s);
    r.moveTo(0.5);
    const auto before = r.shot();
    auto* roll = r.field("Roll");
    ASSERT_TRUE(roll);
    EXPECT_TRUE(roll->field()->keyed());
    EXPECT_EQ(roll->keyButton()->accessibleName(), "Remove Roll keyframe");
    roll->keyButton()->click();
    turnLoop();
    EXPECT_EQ(r.beeper.beeps, 1);
    EXPECT_EQ(r.shot(), before);
}

TEST(KeyframeEditor, EasingPickerAndCurve) {
    EditorRig r;
    r.moveTo(0.25);  // the first key's easing
    ASSERT_TRUE(r.editor->easingPicker()->isVisibleTo(r.editor.get()));
    EXPECT_EQ(r.editor->easingPicker()->currentText(), "Ease In-Out");
    EXPECT_TRUE(r.editor->curveEditor()->isVisibleTo(r.editor.get()));
    r.editor->easingPicker()->activated(2);  // "Ease In"
    turnLoop();
    EXPECT_EQ(r.shot().keys[0].easing, CameraEasing::easeIn);
    EXPECT_EQ(r.shot().keys[0].curve, (std::vector<float>{0.42f, 0, 1, 1}));
    r.editor->easingPicker()->activated(5);  // "Smooth"
    turnLoop();
    EXPECT_FALSE(r.editor->curveEditor()->isVisibleTo(r.editor.get()));
    r.moveTo(1);  // on the last key: the text of what follows
    EXPECT_FALSE(r.editor->easingPicker()->isVisibleTo(r.editor.get()));
    EXPECT_EQ(r.editor->afterLastText()->text(), "After the last keyframe the camera eases back to its resting view.");
}

void mouse(QWidget* w, QEvent::Type type, QPointF at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST(CurveEditor, AHandleJumpsToThePointerAndIsFilledWhileDragged) {
    ensureWidgetApplication();
    std::vector<float> curve{0.42f, 0, 0.58f, 1};
    CurveEditor editor(Binding<std::vector<float>>::variable(curve));
    editor.resize(124, 124);  // the box is 100 × 100 at (12, 12)
    mouse(&editor, QEvent::MouseButtonPress, {70, 14});  // by the second handle at (70, 12)
    EXPECT_EQ(editor.dragging(), 1);
    mouse(&editor, QEvent::MouseMove, {112, 12});
    EXPECT_EQ(curve, (std::vector<float>{0.42f, 0, 1, 1}));
    mouse(&editor, QEvent::MouseButtonRelease, {112, 12});
    EXPECT_FALSE(editor.dragging());
    EXPECT_EQ(editor.accessibleName(), "Easing curve");
    EXPECT_EQ(editor.accessibleDescription(), "cubic bezier 0.42, 0.00, 1.00, 1.00");
}

TEST(KeyframeEditor, DraggingTheCurveSwitchesThePickerToCustom) {
    EditorRig r;
    r.moveTo(0.25);
    auto* curve = r.editor->curveEditor();
    const QRectF box(12, 12, curve->width() - 24, curve->height() - 24);
    const QPointF second(box.left() + 0.58 * box.width(), box.top());
    mouse(curve, QEvent::MouseButtonPress, second);
    mouse(curve, QEvent::MouseMove, {box.right(), box.top()});
    mouse(curve, QEvent::MouseButtonRelease, {box.right(), box.top()});
    turnLoop();
    EXPECT_EQ(r.shot().keys[0].easing, CameraEasing::custom);
    EXPECT_EQ(r.shot().keys[0].curve, (std::vector<float>{0.42f, 0, 1, 1}));
    EXPECT_EQ(r.editor->easingPicker()->currentText(), "Custom");
}

TEST(KeyframeEditor, ADeviceMoveShowsDepthAndPadsItsSizeRow) {
    test::KeyframeRig r({keyAt(0, {}), keyAt(1, {{CameraChannel::yaw, 25}})}, 1.0, ostrel::ShotTarget::device);
    ensureWidgetApplication();
    KeyframeEditor editor(r.f(), r.shotId, [](std::function<void()>) { return std::shared_ptr<void>(); });
    editor.resize(340, editor.heightForWidth(340));
    editor.show();
    turnLoop();
    ASSERT_EQ(editor.fields().size(), 7u);
    auto* depth = editor.fields()[5];
    auto* scale = editor.fields()[6];
    EXPECT_EQ(depth->spec().title, "Depth");
    EXPECT_EQ(depth->field()->text(), "0%");  // the lens at rest, 50
    // Scale keeps one column of three.
    EXPECT_LT(scale->width(), editor.width() / 2);
    EXPECT_EQ(editor.chips()->chips().size(), 7u);
}

TEST(KeyframeEditor, LinkHoldAndOut) {
    EditorRig r;
    EXPECT_EQ(r.editor->linkButton()->accessibleDescription(), "Linked");
    r.editor->linkButton()->click();
    turnLoop();
    EXPECT_EQ(r.shot().blendOut, r.shot().blend);
    EXPECT_EQ(r.editor->linkButton()->accessibleDescription(), "Apart");
    r.editor->holdToggle()->click();
    turnLoop();
    EXPECT_TRUE(r.shot().hold);
    EXPECT_FALSE(r.editor->outSlider()->isEnabled());
    EXPECT_EQ(r.editor->outSlider()->toolTip(), "A held framing has no way out: the next custom move blends from it");
}

TEST(KeyframeEditor, TheLanesButtonFlipsTheStoredSetting) {
    QTemporaryDir dir;
    const auto file = std::filesystem::path(dir.path().toStdString()) / "settings.json";
    Defaults defaults(file);
    EditorRig r({keyAt(0, {}), keyAt(1, {{CameraChannel::yaw, 10}})}, &defaults);
    EXPECT_EQ(r.editor->lanesButton()->accessibleDescription(), "Shown");
    EXPECT_EQ(r.editor->lanesButton()->color(), r.editor->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(r.editor->lanesButton()->toolTip(), "Hide this move's lanes on the timeline");
    r.editor->lanesButton()->click();
    turnLoop();
    const auto stored = defaults.object("timeline.keyLanes");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->toBool());
    EXPECT_FALSE(Defaults(file).boolOrTrue("timeline.keyLanes"));  // in the file, not only in memory
    EXPECT_EQ(r.editor->lanesButton()->accessibleDescription(), "Hidden");
}

TEST(KeyframeEditor, PlayingRedrawsThePlayheadOnlyNeverTheCurves) {
    EditorRig r;
    auto* curves = r.editor->graph()->curvesLayer();
    auto* playhead = r.editor->graph()->playheadLayer();
    const int builds = curves->builds();
    const int moves = playhead->rebuilds();
    for (int frame = 1; frame <= 30; ++frame) r.moveTo(frame / 30.0);
    EXPECT_EQ(curves->builds(), builds);
    EXPECT_EQ(playhead->rebuilds(), moves + 30);
    // An edit of the shot does rebuild the curves.
    auto s = r.shot();
    s.keys[1].yaw = 30;
    r.binding().set(s);
    turnLoop();
    EXPECT_EQ(curves->builds(), builds + 1);
}

// Without a watch of its own the editor follows the window's preview: its
// playhead line moves on the next turn as the time or the trim start moves,
// once for several moves in a turn.
TEST(KeyframeEditor, WithoutAWatchTheLineFollowsThePreview) {
    ensureWidgetApplication();
    test::KeyframeRig rig({keyAt(0, {}), keyAt(1, {{CameraChannel::yaw, 20}})});
    KeyframeEditor editor(rig.f(), rig.shotId);
    editor.resize(340, editor.heightForWidth(340));
    editor.show();
    turnLoop();
    PlayheadLayer* line = editor.graph()->playheadLayer();
    fakes::FakePreview& p = *rig.preview;
    const struct {
        const char* change;
        std::function<void()> make;
        double place;
    } cases[] = {
        {"the playhead moves", [&] { rig.playAt(0.5); }, 0.5},
        {"three moves in a turn",
         [&] {
             rig.playAt(0.1);
             rig.playAt(0.2);
             rig.playAt(0.75);
         },
         0.75},
        {"the trim start moves", [&] { p.trimTo(p.trimStartValue + 0.25, p.trimEndValue); }, 0.5},
    };
    for (const auto& c : cases) {
        const auto before = line->place();
        const int rebuilds = line->rebuilds();
        c.make();
        EXPECT_EQ(line->place(), before) << c.change << ": not inside the change";
        turnLoop();
        ASSERT_TRUE(line->place().has_value()) << c.change;
        EXPECT_NEAR(*line->place(), c.place, 1e-9) << c.change;
        EXPECT_EQ(line->rebuilds(), rebuilds + 1) << c.change;
    }
}

TEST(KeyframeEditor, ChipsHideCurvesInBothGraphs) {
    EditorRig r;
    auto* chips = r.editor->chips();
    ASSERT_EQ(chips->chips().size(), 9u);
    auto* blur = chips->chips()[7];
    EXPECT_FALSE(blur->isEnabled());
    EXPECT_EQ(blur->toolTip(), "Blur doesn't change in this move");
    r.editor->openBigGraph();
    ASSERT_TRUE(r.editor->bigGraph());
    chips->chips()[0]->click();  // Turn
    turnLoop();
    EXPECT_EQ(r.editor->graph()->editing().shown(), r.editor->bigGraph()->editing().shown());
    EXPECT_EQ(r.editor->bigGraph()->editing().shown().front(), 1u);
    r.editor->closeBigGraph();
    turnLoop();
    EXPECT_FALSE(r.editor->showingBigGraph());
}

TEST(KeyframeEditor, EveryButtonTakesTheFocusWithItsName) {
    EditorRig r;
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(r.editor->previousButton()),
                               static_cast<QAbstractButton*>(r.editor->nextButton()),
                               static_cast<QAbstractButton*>(r.editor->keyAllButton()),
                               static_cast<QAbstractButton*>(r.editor->deleteButton()),
                               static_cast<QAbstractButton*>(r.editor->lanesButton()),
                               static_cast<QAbstractButton*>(r.editor->bigGraphButton()),
                               static_cast<QAbstractButton*>(r.editor->linkButton())}) {
        EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus) << b->accessibleName().toStdString();
        EXPECT_FALSE(b->accessibleName().isEmpty());
    }
}

TEST(KeyframeEditor, Screenshots) {
    EditorRig r;
    r.moveTo(0.5);
    r.editor->graph()->editing().setStretch(GraphStretch{r.shot().keys[0].id, CameraChannel::yaw});
    r.editor->refresh();
    // As the shot page holds it: inside its section's body, 16 points in at the
    // sides and 12 at the top and bottom of the 340-point inspector.
    QWidget host;
    host.setAutoFillBackground(true);
    auto* body = new QVBoxLayout(&host);
    body->setContentsMargins(16, 12, 16, 12);
    body->addWidget(r.editor.get());
    host.resize(340, r.editor->heightForWidth(340 - 32) + 24);
    host.show();
    turnLoop();
    EXPECT_EQ(r.editor->width(), 340 - 32);
    // The picture shows no focus ring: the graph, which draws none, holds the focus.
    r.editor->graph()->setFocus();
    turnLoop();
    EXPECT_EQ(r.editor->statusTitle()->text(), "Keyframe 2 of 3");
    EXPECT_FALSE(saveShot(host, "keyframe-editor.png").empty());
    body->removeWidget(r.editor.get());
    r.editor->setParent(nullptr);  // the rig owns it
    // A longer move shows more of the seconds ruler.
    auto longer = r.shot();
    longer.duration = 4.2;
    r.binding().set(longer);
    KeyframeGraph big(r.m(), r.binding(), ChannelSpec::all(false), r.hiddenBinding(), true);
    big.resize(720, 360);
    EXPECT_FALSE(saveShot(big, "keyframe-graph-large.png").empty());
}

}  // namespace keyframe_editor_gui_test
}  // namespace nimbalo
