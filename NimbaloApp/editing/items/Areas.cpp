// Zoom areas and blur areas drawn on the canvas.
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/editing/items/NewItemSpan.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::Censor;
using ostrel::TrackLane;

namespace {

constexpr double kZoomThreshold = 0.01;
constexpr double kBlurThreshold = 0.005;
constexpr const char* kDrawnAreaLabel = "Area";

}  // namespace

// The drag as a rect of the recorded screen (x, y, width, height); none when
// it is too small or a corner lies off the device screen.
std::optional<std::array<double, 4>> ItemEdits::mapDrag(CanvasPoints::Point from, CanvasPoints::Point to,
                                                        double threshold) {
    const auto [x1, y1] = from;
    const auto [x2, y2] = to;
    if (!(std::abs(x1 - x2) > threshold) || !(std::abs(y1 - y2) > threshold)) return std::nullopt;
    if (!ports.canvasPoints) return std::nullopt;
    const auto a = ports.canvasPoints->screenPoint(std::min(x1, x2), std::min(y1, y2));
    if (!a) return std::nullopt;
    const auto b = ports.canvasPoints->screenPoint(std::max(x1, x2), std::max(y1, y2));
    if (!b) return std::nullopt;
    return std::array<double, 4>{std::min(a->first, b->first), std::min(a->second, b->second),
                                 std::abs(a->first - b->first), std::abs(a->second - b->second)};
}

void ItemEdits::redrawZoom(const ostrel::Uuid& id) {
    redrawShot_ = id;
    model_.window().setDrawingZoom(true);
    model_.window().setAddingTaps(false);
}

bool ItemEdits::finishZoomArea(CanvasPoints::Point from, CanvasPoints::Point to) {
    model_.checkpoint();
    if (model_.window().drawingCensor()) return finishCensorArea(from, to);
    model_.window().setDrawingZoom(false);
    const auto rect = mapDrag(from, to, kZoomThreshold);
    if (!rect) {
        model_.beep();
        return false;
    }
    const std::vector<float> r{float((*rect)[0]), float((*rect)[1]), float((*rect)[2]), float((*rect)[3])};
    auto list = model_.shots();
    auto redrawn = redrawShot_
                       ? std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.id == *redrawShot_; })
                       : list.end();
    if (redrawn != list.end()) {
        redrawn->rect = r;
        model_.setShots(list);
    } else {
        const auto span = newItemSpan(model_, 3.0);
        if (!span) {
            redrawShot_.reset();
            return false;
        }
        auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, span->start, 1);
        shot.duration = span->duration;
        shot.rect = r;
        list.push_back(shot);
        model_.setShots(list);
        model_.select(Selection::shot(shot.id));
    }
    redrawShot_.reset();
    return true;
}

bool ItemEdits::finishCensorArea(CanvasPoints::Point from, CanvasPoints::Point to) {
    model_.checkpoint();
    model_.window().setDrawingCensor(false);
    const auto rect = mapDrag(from, to, kBlurThreshold);
    if (!rect) {
        model_.beep();
        return false;
    }
    const double t = recordingTimeAtPlayhead();
    Censor area;
    area.rect = {float((*rect)[0]), float((*rect)[1]), float((*rect)[2]), float((*rect)[3])};
    area.start = t;
    area.end = t + 3;
    area.label = kDrawnAreaLabel;
    area.wholeVideo = true;
    if (!addCensor(area)) {
        model_.beep();
        return false;
    }
    model_.select(Selection::censor(area.id));
    return true;
}

void ItemEdits::drawCensor() {
    if (model_.refuseLocked(TrackLane::blur)) return;
    model_.window().setDrawingCensor(true);
    model_.window().setDrawingZoom(false);
    model_.window().setAddingTaps(false);
}

void ItemEdits::removeCensor(const ostrel::Uuid& id) {
    model_.checkpoint();
    auto list = model_.censors();
    std::erase_if(list, [&](const Censor& c) { return c.id == id; });
    model_.setCensors(list);
    model_.pushCensors();
    const auto s = model_.selection();
    if (s && s->kind == Selection::Kind::censor && s->id == id) model_.select(std::nullopt);
}

}  // namespace nimbalo
