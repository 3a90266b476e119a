#include "NimbaloApp/posing/ExtraPosing.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {

std::optional<size_t> ExtraDevicePosing::index() const {
    const auto& tracks = model_.extraTracks();
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].id == track_) return i;
    return std::nullopt;
}

bool ExtraDevicePosing::selected() const {
    const auto s = model_.selection();
    return s && *s == Selection::deviceTrack(track_);
}

void ExtraDevicePosing::select() { model_.select(Selection::deviceTrack(track_)); }

void ExtraDevicePosing::move(QPointF t, QSizeF size) {
    const double w = size.width(), h = size.height();
    if (!(w > 0) || !(h > 0)) return;
    const auto at = index();
    if (!at) return;
    if (!drag_) {
        model_.transport().pause();
        seams_.record(model_);
        select();
        const ostrel::DeviceTrack& now = model_.extraTracks()[*at];
        drag_ = Drag{now.posX, now.posY, now.yawDeg, now.pitchDeg, seams_.option()};
    }
    const Drag d = *drag_;
    const float u = float(t.x() / w);
    const float v = float(t.y() / h);
    auto write = [&](const std::function<void(ostrel::DeviceTrack&)>& change) {
        changeDeviceTrack(model_, track_, change);
    };
    if (d.rotating) {
        write([&](ostrel::DeviceTrack& k) { k.yawDeg = std::clamp(d.yaw + u * 120, -60.0f, 60.0f); });
        write([&](ostrel::DeviceTrack& k) { k.pitchDeg = std::clamp(d.pitch - v * 90, -40.0f, 40.0f); });
        return;
    }
    float y = d.y + v * 1.6f;
    const float mainY = model_.primaryPlacement().posY;
    if (std::abs(y - mainY) < 0.03f) y = mainY;
    float x = d.x + u * 1.6f;
    if (std::abs(x) < 0.03f) x = 0;
    write([&](ostrel::DeviceTrack& k) { k.posX = std::clamp(x, -1.4f, 1.4f); });
    write([&](ostrel::DeviceTrack& k) { k.posY = std::clamp(y, -1.0f, 1.0f); });
}

void ExtraDevicePosing::dragChanged(QPointF t, QSizeF size) {
    setCanvasDragging(model_, true);
    move(t, size);
}

void ExtraDevicePosing::dragEnded() {
    drag_.reset();
    setCanvasDragging(model_, false);
}

std::optional<int> ExtraDevicePosing::number() const {
    const auto devices = deviceTracks(model_.extraTracks());
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].id == track_) return int(i) + 2;
    return std::nullopt;
}

QString ExtraDevicePosing::label() const {
    const auto at = index();
    const auto n = number();
    if (!at || !n) return {};
    return QStringLiteral("Device %1 \u00b7 ").arg(*n) + QString::fromStdString(model_.extraTracks()[*at].name);
}

bool ExtraDevicePosing::linked() const {
    const auto at = index();
    return at && model_.extraTracks()[*at].linked;
}

QString ExtraDevicePosing::help() const {
    const auto at = index();
    const QString name = at ? QString::fromStdString(model_.extraTracks()[*at].name) : QString();
    return "Drag to move " + name + " \u00b7 " + QString::fromStdString(KeyMap::optionText(model_.defaults())) +
           "-drag to turn";
}

std::optional<std::array<QPointF, 4>> ExtraDevicePosing::outline(PosingPoints& points, const ostrel::Uuid& track,
                                                                  QSizeF size) {
    std::array<QPointF, 4> out;
    const std::array<QPointF, 4> unit{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)};
    for (size_t i = 0; i < 4; ++i) {
        const auto p = points.extraFramePoint(track, unit[i].x(), unit[i].y());
        if (!p) return std::nullopt;
        out[i] = QPointF(p->x() * size.width(), p->y() * size.height());
    }
    return out;
}

QPointF ExtraDevicePosing::labelCentre(const std::array<QPointF, 4>& o, QSizeF size) {
    const double mx = (o[0].x() + o[1].x()) / 2;
    const double ty = std::min(o[0].y(), o[1].y());
    return QPointF(std::min(std::max(size.width() - 60, 60.0), std::max(mx, 60.0)), std::max(ty - 14, 14.0));
}

namespace FaceCamPlacement {

namespace {
double bubbleShare(const ostrel::FaceCam& face) {
    return double(std::clamp(face.size, ostrel::FaceCam::kMinSize, ostrel::FaceCam::kMaxSize));
}
}  // namespace

QPointF centre(const ostrel::FaceCam& face, QSizeF size, QPointF offset) {
    const double w = size.width(), h = size.height();
    const double v = bubbleShare(face) * 0.5 + 0.04;
    const float a = std::max(float(w / std::max(h, 1.0)), 0.2f);
    const double u = v / double(a);
    double cx = u, cy = v;
    switch (face.corner) {
    case ostrel::FaceCam::Corner::bottomRight: cx = 1 - u; cy = 1 - v; break;
    case ostrel::FaceCam::Corner::bottomLeft: cy = 1 - v; break;
    case ostrel::FaceCam::Corner::topRight: cx = 1 - u; break;
    case ostrel::FaceCam::Corner::topLeft: break;
    }
    return QPointF(w * cx + offset.x(), h * cy + offset.y());
}

double side(const ostrel::FaceCam& face, QSizeF size) { return std::max(size.height(), 1.0) * bubbleShare(face); }

QPainterPath shape(const ostrel::FaceCam& face, QSizeF size, QPointF offset) {
    const double d = side(face, size);
    const QPointF c = centre(face, size, offset);
    const QRectF box(c.x() - d / 2, c.y() - d / 2, d, d);
    QPainterPath path;
    if (face.rounded) {
        path.addRoundedRect(box, 0.16 * d, 0.16 * d);
    } else {
        path.addEllipse(box);
    }
    return path;
}

ostrel::FaceCam::Corner cornerAt(QPointF p, QSizeF size) {
    using Corner = ostrel::FaceCam::Corner;
    const bool right = p.x() > size.width() / 2;
    const bool bottom = p.y() > size.height() / 2;
    if (bottom) return right ? Corner::bottomRight : Corner::bottomLeft;
    return right ? Corner::topRight : Corner::topLeft;
}

void release(AppModel& model, const PosingSeams& seams, const ostrel::Uuid& track, const ostrel::FaceCam& face,
             QSizeF size, QPointF offset) {
    const auto corner = cornerAt(centre(face, size, offset), size);
    setCanvasDragging(model, false);
    if (corner != face.corner) {
        const auto& tracks = model.extraTracks();
        const auto it = std::find_if(tracks.begin(), tracks.end(), [&](const auto& k) { return k.id == track; });
        if (it != tracks.end()) {
            const bool hasFace = it->face.has_value();
            seams.record(model);
            if (hasFace) changeDeviceTrack(model, track, [corner](ostrel::DeviceTrack& k) { k.face->corner = corner; });
        }
    }
    model.select(Selection::deviceTrack(track));
}

}  // namespace FaceCamPlacement

}  // namespace nimbalo
