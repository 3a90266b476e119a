// Zoom areas and blur areas drawn on the canvas.
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/editing/items/NewItemSpan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "NimbaloApp/model/Refusals.h"
#include "NimbaloApp/editing/items/ScreenPlane.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo {

using ostrel::Censor;
using ostrel::TrackLane;

namespace {

constexpr double kZoomThreshold = 0.01;
constexpr double kBlurThreshold = 0.005;
constexpr const char* kDrawnAreaLabel = "Area";

ostrel::Unexpected<EditRefusal> drawnRefusal(std::string text) {
    return refuseEdit(EditRefusal::Kind::badValue, std::move(text));
}

// The drag as a rect of the recorded screen (x, y, width, height). A drag
// that starts on the screen and ends past its edge is held to the edge, as a
// drag in any editor is; refused when too small or started off the screen.
Edited<std::array<double, 4>> drawnRect(const AppModel& model, CanvasPoints* points, CanvasPoints::Point from,
                                        CanvasPoints::Point to, double threshold, const std::string& area) {
    const auto [x1, y1] = from;
    const auto [x2, y2] = to;
    const std::string tooSmall = "That " + area + " is too small: drag across more of the screen.";
    if (!(std::abs(x1 - x2) > threshold) || !(std::abs(y1 - y2) > threshold)) return drawnRefusal(tooSmall);
    const std::string onScreen = "A " + area + " goes on the recorded screen: start the drag on the screen.";
    if (!points || !points->screenPoint(x1, y1)) return drawnRefusal(onScreen);
    const double at = model.query().time();
    const auto held = [&](double x, double y) {
        if (auto p = points->screenPoint(x, y)) return p;
        return ScreenPlane::heldPoint(*points, at, model.crop().rect(), {x, y});
    };
    const auto a = held(std::min(x1, x2), std::min(y1, y2));
    const auto b = held(std::max(x1, x2), std::max(y1, y2));
    if (!a || !b) return drawnRefusal(onScreen);
    const std::array<double, 4> rect{std::min(a->first, b->first), std::min(a->second, b->second),
                                     std::abs(a->first - b->first), std::abs(a->second - b->second)};
    // Held to an edge it started on, nothing of the drag may be left.
    if (!(rect[2] > 0) || !(rect[3] > 0)) return drawnRefusal(tooSmall);
    return rect;
}

}  // namespace

void ItemEdits::redrawZoom(const ostrel::Uuid& id) {
    redrawShot_ = id;
    model_.window().setDrawingZoom(true);
    model_.window().setAddingTaps(false);
}

bool ItemEdits::finishZoomArea(CanvasPoints::Point from, CanvasPoints::Point to) {
    if (model_.window().drawingCensor()) return finishCensorArea(from, to);
    model_.window().setDrawingZoom(false);
    const auto rect = drawnRect(model_, ports.canvasPoints, from, to, kZoomThreshold, "zoom area");
    // A refused drag leaves no step behind.
    if (!rect) {
        refuse(model_, rect.error().message);
        return false;
    }
    model_.checkpoint();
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
    model_.window().setDrawingCensor(false);
    const auto rect = drawnRect(model_, ports.canvasPoints, from, to, kBlurThreshold, "blur area");
    if (!rect) {
        refuse(model_, rect.error().message);
        return false;
    }
    if (!laneOpen(model_, TrackLane::blur).ok()) {
        refuse(model_, lockedNotice(TrackLane::blur));
        return false;
    }
    model_.checkpoint();
    const double t = recordingTimeAtPlayhead();
    Censor area;
    area.rect = {float((*rect)[0]), float((*rect)[1]), float((*rect)[2]), float((*rect)[3])};
    area.start = t;
    area.end = t + 3;
    area.label = kDrawnAreaLabel;
    area.wholeVideo = true;
    if (const auto added = addCensor(area); !added) {
        refuse(model_, added.error().message);
        return false;
    }
    model_.select(Selection::censor(area.id));
    return true;
}

void ItemEdits::drawCensor() {
    if (noticed(model_, laneOpen(model_, TrackLane::blur))) return;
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
