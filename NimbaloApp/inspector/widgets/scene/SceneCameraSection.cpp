#include "NimbaloApp/inspector/widgets/scene/SceneCameraSection.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <string>

#include "NimbaloApp/inspector/widgets/AxisField.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/ResetButton.h"
#include "NimbaloApp/inspector/widgets/RotationBall.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

namespace {

// A small filled diamond in the accent colour.
class CameraKeyMark : public QWidget {
public:
    explicit CameraKeyMark(QWidget* parent) : QWidget(parent) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        KitLook::drawSymbol(p, "diamond.fill", QRectF(rect()), KitLook::accent(this), ScenePageKit::kSceneSymbol);
    }
};

}  // namespace

SceneCameraSection::SceneCameraSection(AppModel& model, SceneCameraSource source, ReduceMotion* reduceMotion,
                                       QWidget* parent)
    : QWidget(parent),
      model_(model),
      source_(std::move(source)),
      view_(std::make_unique<SceneCameraView>(model, source_)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    section_ = new InspectorSection("Camera", model.settingsStore(),
                                    InspectorSection::Options().withId("scene.camera").withMotion(reduceMotion), this);
    column->addWidget(section_);

    // The angle row and the sliders reset to the keyed camera read at the
    // last build, so they are made again whenever it is another.
    controls_ = new RebuiltPart(section_);
    section_->addRow(controls_);

    SceneCameraSection* self = this;
    auto* buttons = new QWidget(section_);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(8);
    auto* add = new ScenePageKit::SymbolPill("diamond", "Add Keyframe", buttons);
    add->setToolTip(
        "Keeps the camera as it is at the playhead. Add another at a different moment and the camera moves between "
        "them.");
    QObject::connect(add, &QAbstractButton::clicked, add, [self] { self->view_->addKeyframe(); });
    add_ = add;
    buttonRow->addWidget(add, 1);
    auto* reset = new ScenePageKit::TextButton("Reset", ScenePageKit::TextButton::Ink::destructive, 13, buttons);
    QObject::connect(reset, &QAbstractButton::clicked, reset, [self] { self->view_->resetAll(); });
    reset_ = reset;
    buttonRow->addWidget(reset);
    section_->addRow(buttons);

    keys_ = new RebuiltPart(section_);
    section_->addRow(keys_);

    QPointer<SceneCameraSection> guard(this);
    watches_.on(model.bindableShots(), [guard] {
        if (guard) guard->reread();
    });
    // The camera and the move shown are those at the playhead: read again,
    // once a turn, as it moves or plays.
    auto pending = std::make_shared<bool>(false);
    const auto later = [guard, pending] {
        if (!guard || *pending) return;
        *pending = true;
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, pending] {
                *pending = false;
                if (guard) guard->reread();
            },
            Qt::QueuedConnection);
    };
    watches_.on(model.watch().bindableTime(), later);
    watches_.on(model.watch().bindableIsPlaying(), later);
    refresh();
}

QWidget* SceneCameraSection::makeControls(QWidget* parent) {
    SceneCameraSection* self = this;
    const auto watch = ScenePageKit::styleWatch(model_);
    const auto bound = [self, watch](float (SceneCameraView::*get)() const, void (SceneCameraView::*set)(float)) {
        return Binding<float>([self, get] { return (self->view_.get()->*get)(); },
                              [self, set](const float& v) { (self->view_.get()->*set)(v); }, watch);
    };
    auto* box = new QWidget(parent);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);

    // The angle row.
    auto* angles = new QWidget(box);
    angles->setToolTip("Drag the ball to move the camera around the device");
    auto* line = new QHBoxLayout(angles);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* fields = new QWidget(angles);
    auto* fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->setSpacing(6);
    const KeyedCamera k = view_->keyed();
    fieldColumn->addWidget(new AxisField({"X", "Camera tilt", bound(&SceneCameraView::tilt, &SceneCameraView::setTilt),
                                          {-85, 85}, SliderFormat::degrees, k.pitch},
                                         KitSeams{}, fields));
    fieldColumn->addWidget(new AxisField({"Y", "Camera orbit",
                                          bound(&SceneCameraView::orbit, &SceneCameraView::setOrbit), {-180, 180},
                                          SliderFormat::degrees, k.yaw},
                                         KitSeams{}, fields));
    line->addWidget(fields);
    RotationBall::Setup ball;
    ball.title = "Camera angle";
    ball.yaw = bound(&SceneCameraView::orbit, &SceneCameraView::setOrbit);
    ball.pitch = bound(&SceneCameraView::tilt, &SceneCameraView::setTilt);
    ball.yawRange = {-180, 180};
    ball.pitchRange = {-85, 85};
    line->addWidget(new RotationBall(std::move(ball), KitSeams{}, angles), 1);
    angleReset_ = new ResetButton(QString::fromStdString(view_->angleResetHelp()),
                                  [self] { self->view_->resetAngle(); }, angles);
    line->addWidget(angleReset_);
    rows->addWidget(angles);

    rows->addWidget(new InspectorPair(
        pageSlider("Pan X", bound(&SceneCameraView::panX, &SceneCameraView::setPanX), {-1, 1}, SliderFormat::percent,
                   k.panX, box),
        pageSlider("Pan Y", bound(&SceneCameraView::panY, &SceneCameraView::setPanY), {-1, 1}, SliderFormat::percent,
                   k.panY, box),
        box));
    rows->addWidget(new InspectorPair(
        pageSlider("Distance", bound(&SceneCameraView::distance, &SceneCameraView::setDistance), {0.3f, 3},
                   SliderFormat::multiplier, view_->distanceDefault(), box),
        pageSlider("Focal", bound(&SceneCameraView::focal, &SceneCameraView::setFocal), {20, 150},
                   SliderFormat::millimetres, k.lens, box, "Longer flattens the perspective; shorter widens it"),
        box));
    return box;
}

void SceneCameraSection::reread() {
    view_ = std::make_unique<SceneCameraView>(model_, source_);
    refresh();
}

QWidget* SceneCameraSection::keyframeRow() const { return keys_->current(); }

void SceneCameraSection::refresh() {
    const KeyedCamera& k = view_->keyed();
    std::string keyed;
    for (const float v : {k.yaw, k.pitch, k.zoom, k.panX, k.panY, k.lens}) keyed += std::to_string(v) + " ";
    SceneCameraSection* self = this;
    controls_->show(keyed, [self](QWidget* parent) { return self->makeControls(parent); });
    add_->setEnabled(view_->canAddKeyframe());
    angleReset_->setToolTip(QString::fromStdString(view_->angleResetHelp()));
    reset_->setToolTip(QString::fromStdString(view_->resetHelp()));
    const auto& move = view_->move();
    const std::string count = move ? SceneCameraRules::keyframeCount(*move) : "";
    keys_->show(count, [self, count](QWidget* parent) -> QWidget* {
        if (count.empty()) return nullptr;
        auto* row = new QWidget(parent);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        line->addWidget(new CameraKeyMark(row), 0, Qt::AlignVCenter);
        line->addWidget(new ScenePageKit::QuietLabel(QString::fromStdString(count), 11, row));
        line->addStretch(1);
        auto* edit = new ScenePageKit::TextButton("Edit Keyframes", ScenePageKit::TextButton::Ink::accent, 11, row);
        edit->setToolTip("Opens the camera move on the timeline, with its keyframes");
        edit->setEnabled(self->view_->canEditKeyframes());
        QObject::connect(edit, &QAbstractButton::clicked, edit, [self] { self->view_->editKeyframes(); });
        line->addWidget(edit);
        row->setAccessibleName(QString::fromStdString(count));
        return row;
    });
}

}  // namespace nimbalo
