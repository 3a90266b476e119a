#include "NimbaloApp/posing/widgets/PosingLayer.h"

#include "NimbaloApp/editing/posing/ScenePosing.h"
#include "NimbaloApp/kit/DesktopSeams.h"
#include "NimbaloApp/posing/PreviewPosingPoints.h"
#include "NimbaloApp/posing/widgets/CanvasCamera.h"
#include "NimbaloApp/posing/widgets/CanvasDevice.h"

namespace nimbalo {

namespace {

template <class T>
void refreshOn(std::vector<QPropertyNotifier>& into, QBindable<T> bindable, PosingLayer* layer) {
    into.push_back(bindable.addNotifier([layer] { layer->refresh(); }));
}

}  // namespace

PosingLayer::PosingLayer(AppModel& model, ostrel::PreviewQuery& query, ostrel::PreviewWatch& watch, PosingSeams seams,
                         CursorStack* cursors, QWidget* parent)
    : QWidget(parent), model_(model), ownPoints_(std::make_unique<PreviewPosingPoints>(query)) {
    build(*ownPoints_, std::move(seams), cursors, watch);
}

PosingLayer::PosingLayer(AppModel& model, PosingPoints& points, PosingSeams seams, CursorStack* cursors,
                         QWidget* parent)
    : QWidget(parent), model_(model) {
    build(points, std::move(seams), cursors, model_.watch());
}

PosingLayer::~PosingLayer() { watches_.clear(); }

void PosingLayer::build(PosingPoints& points, PosingSeams seams, CursorStack* cursors, ostrel::PreviewWatch& preview) {
    setObjectName("posingLayer");
    setAttribute(Qt::WA_NoSystemBackground);
    // The editing overlay hands the layer what it does not use; what the
    // layer leaves goes back through the overlay, not round again.
    setAttribute(Qt::WA_NoMousePropagation);
    if (!seams.modifiers) {
        ownKeys_ = std::make_unique<DesktopModifiers>(model_.settingsStore());
        seams.modifiers = ownKeys_.get();
    }
    device_ = new CanvasDevice(model_, points, seams, cursors, this);
    camera_ = new CanvasCamera(model_, points, std::move(seams), cursors, this);
    refreshOn(watches_, model_.bindableStyle(), this);
    refreshOn(watches_, model_.bindablePrimaryPlacement(), this);
    refreshOn(watches_, model_.bindableExtraTracks(), this);
    refreshOn(watches_, model_.bindableShots(), this);
    refreshOn(watches_, model_.bindableSelection(), this);
    refreshOn(watches_, model_.bindableLockedLanes(), this);
    refreshOn(watches_, model_.bindableScene(), this);
    refreshOn(watches_, model_.window().bindableSelectedKeyframe(), this);
    refreshOn(watches_, preview.bindableTime(), this);
    refresh();
}

void PosingLayer::refresh() {
    // A photographic scene has no device to pose.
    const bool posable = !model_.scene().has_value();
    const bool camera = posable && ScenePosing::posingCamera(model_);
    device_->setVisible(posable && !camera);
    camera_->setVisible(camera);
    if (camera) {
        camera_->refresh();
    } else {
        device_->refresh();
    }
}

void PosingLayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    device_->setGeometry(rect());
    camera_->setGeometry(rect());
    refresh();
}

}  // namespace nimbalo
