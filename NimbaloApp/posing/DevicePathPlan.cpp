#include "NimbaloApp/posing/DevicePathPlan.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

DevicePathPlan DevicePathPlan::make(PosingPoints& points, const ostrel::CameraShot& shot, QSizeF size,
                                    const std::optional<ostrel::Uuid>& selected) {
    DevicePathPlan plan;
    const auto scaled = [&](double time) -> std::optional<QPointF> {
        const auto p = points.framePointAt(time, 0.5, 0.5);
        if (!p) return std::nullopt;
        return QPointF(p->x() * size.width(), p->y() * size.height());
    };
    std::vector<QPointF> line;
    for (int i = 0; i < kSamples; ++i)
        if (const auto p = scaled(shot.start + shot.duration * i / (kSamples - 1))) line.push_back(*p);
    if (line.size() < 3) return plan;
    const auto [minX, maxX] = std::minmax_element(line.begin(), line.end(),
                                                  [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(line.begin(), line.end(),
                                                  [](QPointF a, QPointF b) { return a.y() < b.y(); });
    if (std::max(maxX->x() - minX->x(), maxY->y() - minY->y()) <= 12) return plan;
    plan.line = std::move(line);

    std::vector<const ostrel::CameraKeyframe*> order;
    for (const auto& k : shot.keys) order.push_back(&k);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->at < b->at; });
    for (size_t n = 0; n < order.size(); ++n) {
        const auto p = scaled(shot.start + order[n]->at * shot.duration);
        if (!p) continue;  // the others keep their numbers
        plan.markers.push_back({order[n]->id, int(n + 1), *p, selected == order[n]->id});
    }
    return plan;
}

const DevicePathPlan::Marker* DevicePathPlan::markerAt(QPointF p) const {
    for (auto m = markers.rbegin(); m != markers.rend(); ++m)
        if (std::hypot(p.x() - m->at.x(), p.y() - m->at.y()) <= kHitDiameter / 2) return &*m;
    return nullptr;
}

void DevicePathPlan::go(AppModel& model, const ostrel::CameraShot& shot, const ostrel::Uuid& key) {
    for (const auto& k : shot.keys) {
        if (k.id != key) continue;
        model.window().setSelectedKeyframe(key);
        model.transport().pause();
        model.transport().seek(model.query().trimStart() + shot.start + k.at * shot.duration);
        return;
    }
}

}  // namespace nimbalo
