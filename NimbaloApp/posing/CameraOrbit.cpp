#include "NimbaloApp/posing/CameraOrbit.h"

#include <algorithm>
#include <cmath>

namespace nimbalo {

const CameraOrbit::Start& CameraOrbit::begin() {
    if (from_) return *from_;
    model_.preview().pause();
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
    ostrel::Style s = model_.style();
    if (!f.panning) {
        double yaw = double(f.yaw) - 180 * u;
        double wrapped = std::fmod(yaw + 180, 360);
        if (wrapped < 0) wrapped += 360;
        yaw = wrapped - 180;
        if (!std::isfinite(yaw)) yaw = 0;
        s.cameraYawDeg = float(yaw);
        model_.setStyle(s);
        s = model_.style();
        s.cameraPitchDeg = std::clamp(float(double(f.pitch) + 90 * v), -85.0f, 85.0f);
        model_.setStyle(s);
        return;
    }
    s.cameraPanX = std::clamp(float(double(f.panX) - u * (w / std::max(h, 1.0))), -1.0f, 1.0f);
    model_.setStyle(s);
    s = model_.style();
    s.cameraPanY = std::clamp(float(double(f.panY) - v), -1.0f, 1.0f);
    model_.setStyle(s);
}

void CameraOrbit::pinch(double magnification) {
    const Start f = begin();
    ostrel::Style s = model_.style();
    s.cameraDistance = std::clamp(float(double(f.distance) / std::max(magnification, 0.05)), 0.3f, 3.0f);
    model_.setStyle(s);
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
