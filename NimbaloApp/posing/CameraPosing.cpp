#include "NimbaloApp/posing/CameraPosing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "NimbaloApp/editing/keyframes/ShotWrites.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {

namespace {

// To the nearest half, halves away from zero.
float half(float v) { return std::round(2 * v) / 2; }

constexpr double kFrame = 1.0 / 30;

}  // namespace

CameraPosing::Key CameraPosing::dragged(const Key& k, float dx, float dy, float aspect, bool panning, bool rolling,
                                        bool device, float unit) {
    Key out = k;
    if (rolling) {
        out.roll = half(k.roll + 120 * dx);
    } else if (panning && device) {
        const float u = std::max(unit, 0.05f);
        out.panX = k.panX + dx * aspect / u;
        out.panY = k.panY + dy / u;
    } else if (panning) {
        out.panX = k.panX - dx * aspect / k.zoom;
        out.panY = k.panY - dy / k.zoom;
    } else {
        out.yaw = half(device ? k.yaw + 120 * dx : k.yaw - 120 * dx);
        out.pitch = half(k.pitch + 90 * dy);
    }
    return out;
}

CameraPosing::Key CameraPosing::clamped(Key k, bool device) {
    k.yaw = device ? std::clamp(k.yaw, -180.f, 180.f) : std::clamp(k.yaw, -360.f, 360.f);
    k.pitch = device ? std::clamp(k.pitch, -90.f, 90.f) : std::clamp(k.pitch, -85.f, 85.f);
    k.roll = device ? std::clamp(k.roll, -180.f, 180.f) : std::clamp(k.roll, -30.f, 30.f);
    k.zoom = device ? std::clamp(k.zoom, 0.3f, 2.5f) : std::clamp(k.zoom, 0.5f, 4.f);
    k.panX = device ? std::clamp(k.panX, -1.5f, 1.5f) : std::clamp(k.panX, -0.5f, 0.5f);
    k.panY = device ? std::clamp(k.panY, -1.f, 1.f) : std::clamp(k.panY, -0.5f, 0.5f);
    return k;
}

QString CameraPosing::actionName(Nudge n) {
    switch (n) {
    case Nudge::turnLeft: return QStringLiteral("Turn Left");
    case Nudge::turnRight: return QStringLiteral("Turn Right");
    case Nudge::tiltUp: return QStringLiteral("Tilt Up");
    case Nudge::tiltDown: return QStringLiteral("Tilt Down");
    case Nudge::zoomIn: return QStringLiteral("Zoom In");
    case Nudge::zoomOut: return QStringLiteral("Zoom Out");
    }
    return {};
}

std::optional<size_t> CameraPosing::shotIndex() const {
    const auto sel = model_.selection();
    if (!sel || sel->kind != Selection::Kind::shot) return std::nullopt;
    const auto& shots = model_.shots();
    for (size_t i = 0; i < shots.size(); ++i)
        if (shots[i].id == sel->id) return i;
    return std::nullopt;
}

bool CameraPosing::isDevice() const {
    const auto i = shotIndex();
    return i && model_.shots()[*i].isDevice();
}

double CameraPosing::shotTime(const ostrel::CameraShot& shot, bool clampToShot) const {
    const ostrel::PreviewQuery& p = model_.query();
    const double t = (p.time() - p.trimStart() - shot.start) / std::max(shot.duration, 0.01);
    return clampToShot ? std::clamp(t, 0.0, 1.0) : t;
}

std::optional<size_t> CameraPosing::keyIndex(const ostrel::CameraShot& shot) const {
    const double t = shotTime(shot, false);
    const double snap = kFrame / std::max(shot.duration, 0.01);
    for (size_t i = 0; i < shot.keys.size(); ++i)
        if (std::abs(shot.keys[i].at - t) <= snap) return i;
    return std::nullopt;
}

QString CameraPosing::hint() const {
    const bool device = isDevice();
    const QString gesture = device ? QStringLiteral("rings turn it \u00b7 arrows move it")
                                   : QString::fromStdString(KeyMap::optionText(model_.defaults()) + "-drag to look across");
    const QString pinch = device ? QStringLiteral("pinch to scale") : QStringLiteral("pinch to zoom");
    if (const auto i = shotIndex()) {
        const ostrel::CameraShot& s = model_.shots()[*i];
        if (const auto k = keyIndex(s)) {
            std::vector<size_t> order(s.keys.size());
            for (size_t j = 0; j < order.size(); ++j) order[j] = j;
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return s.keys[a].at < s.keys[b].at; });
            const auto n = std::find_if(order.begin(), order.end(),
                                        [&](size_t j) { return s.keys[j].id == s.keys[*k].id; }) -
                           order.begin() + 1;
            return QStringLiteral("Keyframe %1 \u00b7 drag to turn \u00b7 ").arg(n) + gesture + " \u00b7 " + pinch;
        }
    }
    return QStringLiteral("Drag to pose the ") + (device ? "device" : "camera") + " \u00b7 " + gesture + " \u00b7 " +
           pinch;
}

QString CameraPosing::help() const {
    const std::string option = KeyMap::optionText(model_.defaults());
    return QString::fromStdString(
        isDevice() ? "Drag a ring to turn the device round that axis, an arrow to move it; or drag anywhere to turn it, " +
                         option + "-drag to move it, Shift-drag or twist to roll it, pinch to scale. Sets the keyframe "
                                  "at the playhead"
                   : "Drag to turn the camera, " + option +
                         "-drag to look across, pinch to zoom. Sets the keyframe at the playhead");
}

GizmoRuvi CameraPosing::ruvi() const {
    const auto i = shotIndex();
    if (!i) return {};
    const ostrel::CameraShot& s = model_.shots()[*i];
    const Key f = s.framing(shotTime(s, true));
    return GizmoRuvi{f.pitch, f.yaw, f.roll};
}

float CameraPosing::measureUnit(const ostrel::CameraShot& shot, const Key& key) const {
    const auto point = [&](double y) {
        return shot.deviceTrack ? points_.extraFramePoint(*shot.deviceTrack, 0.5, y) : points_.framePoint(0.5, y);
    };
    const auto p0 = point(0);
    const auto p1 = point(1);
    const double d = p0 && p1 ? std::abs(p1->y() - p0->y()) : 0;
    return d <= 0.05 ? 0.7f : float(d) / std::max(key.zoom, 0.05f);
}

void CameraPosing::editKey(const Edit& edit, Gesture& gesture) {
    const auto i = shotIndex();
    if (!i) return;
    ostrel::CameraShot s = model_.shots()[*i];
    const double t = shotTime(s, true);
    const double snap = kFrame / std::max(s.duration, 0.01);
    const size_t k = s.touchKey(t, snap);
    if (!gesture.start) {
        model_.transport().pause();
        gesture.start = s.keys[k];
        gesture.panning = seams_.option();
        gesture.rolling = s.isDevice() && !gesture.panning && seams_.shift();
        model_.window().setSelectedKeyframe(s.keys[k].id);
        if (s.isDevice()) gesture.unit = measureUnit(s, s.keys[k]);
    }
    const Key from = *gesture.start;
    edit(s.keys[k], from);
    s.keys[k] = clamped(s.keys[k], s.isDevice());
    for (const auto c : ostrel::CameraChannels::allCases())
        if (std::abs(ostrel::CameraChannels::field(s.keys[k], c) - ostrel::CameraChannels::field(from, c)) > 1e-5f)
            s.keys[k].keyed |= ostrel::CameraChannels::bit(c);
    s.settle();
    ShotWrites::changeAt(model_, *i, [&s](ostrel::CameraShot& shot) {
        shot = s;
        return true;
    });
}

void CameraPosing::drag(QPointF translation, QSizeF size) {
    setCanvasDragging(model_, true);
    if (size.width() <= 0 || size.height() <= 0) return;
    const float dx = float(translation.x() / size.width());
    const float dy = float(translation.y() / size.height());
    const float aspect = float(size.width() / size.height());
    const bool device = isDevice();
    editKey([&](Key& k, const Key& from) {
        // The modifiers and the move unit as the edit path has just captured
        // them. Only the dragged group is written, so a pinch or twist step
        // made during the drag keeps its change.
        const Key d = dragged(from, dx, dy, aspect, drag_.panning, drag_.rolling, device, drag_.unit);
        if (drag_.rolling) {
            k.roll = d.roll;
        } else if (drag_.panning) {
            k.panX = d.panX;
            k.panY = d.panY;
        } else {
            k.yaw = d.yaw;
            k.pitch = d.pitch;
        }
    });
}

void CameraPosing::dragEnded() {
    drag_.start.reset();
    setCanvasDragging(model_, false);
}

void CameraPosing::magnify(float scale) {
    const auto i = shotIndex();
    if (!i) return;
    if (!zoomStart_) {
        const ostrel::CameraShot& s = model_.shots()[*i];
        const auto k = keyIndex(s);
        zoomStart_ = k ? s.keys[*k].zoom : s.framing(shotTime(s, true)).zoom;
    }
    const float zoom = std::round(*zoomStart_ * scale * 100) / 100;
    editStep([zoom](Key& k, const Key&) { k.zoom = zoom; });
}

void CameraPosing::twist(float degrees) {
    const auto i = shotIndex();
    if (!i || !model_.shots()[*i].isDevice()) return;
    if (!rollStart_) {
        const ostrel::CameraShot& s = model_.shots()[*i];
        rollStart_ = s.framing(shotTime(s, true)).roll;
    }
    const float roll = half(*rollStart_ + degrees);
    editStep([roll](Key& k, const Key&) { k.roll = roll; });
}

void CameraPosing::nudge(Nudge n) {
    editStep([n](Key& k, const Key&) {
        switch (n) {
        case Nudge::turnLeft: k.yaw -= 5; break;
        case Nudge::turnRight: k.yaw += 5; break;
        case Nudge::tiltUp: k.pitch += 5; break;
        case Nudge::tiltDown: k.pitch -= 5; break;
        case Nudge::zoomIn: k.zoom *= 1.1f; break;
        case Nudge::zoomOut: k.zoom /= 1.1f; break;
        }
    });
}

GizmoEdits CameraPosing::gizmoEdits(std::function<QSizeF()> size) {
    GizmoEdits e;
    e.began = [this] { setCanvasDragging(model_, true); };
    e.changed = [this](const GizmoRuvi& p) {
        editKey([p](Key& k, const Key&) {
            k.pitch = p.pitch;
            k.yaw = p.yaw;
            k.roll = p.roll;
        });
    };
    e.moved = [this, size = std::move(size)](QPointF t) {
        const QSizeF canvas = size();
        if (canvas.width() <= 0 || canvas.height() <= 0) return;
        editKey([&](Key& k, const Key& from) {
            // The unit measured at this gesture's first edit, this one included.
            const float u = std::max(drag_.unit, 0.05f);
            k.panX = from.panX + float(t.x() / canvas.width()) * float(canvas.width() / canvas.height()) / u;
            k.panY = from.panY + float(t.y() / canvas.height()) / u;
        });
    };
    e.ended = [this] { dragEnded(); };
    return e;
}

}  // namespace nimbalo
