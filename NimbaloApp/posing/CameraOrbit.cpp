#include "NimbaloApp/posing/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {

QString CameraOrbit::help() const {
    return QString::fromStdString("Drag to fly the camera round \u00b7 " + KeyMap::optionText(model_.defaults()) +
                                  "-drag to pan \u00b7 pinch to go closer");
}

const CameraOrbit::Start& CameraOrbit::begin() {
    if (from_) return *from_;
    model_.transport().pause();
    seams_.record(model_);
    setCanvasDragging(model_, true);
    const ostrel::Style& s = model_.style();
    from_ = Start{s.cameraYawDeg, s.cameraPitchDeg, s.cameraPanX, s.cameraPanY, s.cameraDistance, seams_.option()};
    return *from_;
}

void CameraOrbit::drag(QPointF t, QSizeF size) {
    if (!dragging_) {
        if (std::hypot(t.x(), t.y()) < 3) return;
        dragging_ = true;
    }
    const Start f = begin();
    const double w = size.width(), h = size.height();
    const double u = t.x() / std::max(w, 1.0);
    const double v = t.y() / std::max(h, 1.0);
    using ostrel::Style;
    if (!f.panning) {
        double yaw = double(f.yaw) - 180 * u;
        double wrapped = std::fmod(yaw + 180, 360);
        if (wrapped < 0) wrapped += 360;
        yaw = wrapped - 180;
        if (!std::isfinite(yaw)) yaw = 0;
        SceneEdits::setStyleValue(model_, &Style::cameraYawDeg, float(yaw));
        SceneEdits::setStyleValue(model_, &Style::cameraPitchDeg,
                                  std::clamp(float(double(f.pitch) + 90 * v), -85.0f, 85.0f));
        return;
    }
    SceneEdits::setStyleValue(model_, &Style::cameraPanX,
                              std::clamp(float(double(f.panX) - u * (w / std::max(h, 1.0))), -1.0f, 1.0f));
    SceneEdits::setStyleValue(model_, &Style::cameraPanY, std::clamp(float(double(f.panY) - v), -1.0f, 1.0f));
}

void CameraOrbit::pinch(double magnification) {
    const Start f = begin();
    SceneEdits::setStyleValue(model_, &ostrel::Style::cameraDistance,
                              std::clamp(float(double(f.distance) / std::max(magnification, 0.05)), 0.3f, 3.0f));
}

void CameraOrbit::endDrag() {
    dragging_ = false;
    end();
}

void CameraOrbit::end() {
    from_.reset();
    setCanvasDragging(model_, false);
}

}  // namespace nimbalo
