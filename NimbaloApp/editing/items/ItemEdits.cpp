// The timed items' feature and its ports; taps, the lens blur's focus
// point, and camera and device moves placed at the playhead.
#include "NimbaloApp/editing/items/ItemEdits.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/items/NewItemSpan.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/Refusals.h"
#include "OstrelKit/timeline/TouchImport.h"

namespace nimbalo {

using ostrel::CameraShot;
using ostrel::TrackLane;

ItemEdits::ItemEdits(AppModel& model, Scans& scans, PausesAndBeats& timing, ClipEdits& clips)
    : model_(model), scans_(scans), timing_(timing), clips_(clips) {
    // Clearing the window's selections ends a redraw of a zoom area too.
    model_.onClearSelections([this] { redrawShot_.reset(); });
}

void ItemEdits::missingPorts(std::vector<std::string>& out) const {
    if (!ports.canvasPoints) out.emplace_back("canvasPoints");
    if (!ports.audioFiles) out.emplace_back("audioFiles");
    if (!ports.fontFamilies) out.emplace_back("fontFamilies");
}


double ItemEdits::recordingTimeAtPlayhead() const {
    double t = model_.query().time();
    // Inside the opening card (before 0) the card shows the trim start's frame.
    if (t < 0) t = model_.query().trimStart();
    return model_.edits() ? model_.edits()->sourceTime(t) : t;
}

ItemEdits::OptionalUuid ItemEdits::selectedShot() const {
    const auto s = model_.selection();
    if (s && s->kind == Selection::Kind::shot) return s->id;
    return std::nullopt;
}

void ItemEdits::importTapLog() {
    if (!model_.prompter()) return;
    model_.tasks().keep(importTapLogTask(model_.tasks().token()));
}

ostrel::Task<> ItemEdits::importTapLogTask(ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::json,
                          "Choose a JSON tap log: [{\"t\": 1.2, \"x\": 0.5, \"y\": 0.4, \"phase\": \"began\"}, …]"};
    const auto chosen = co_await model_.prompter()->openedOne(panel, token);
    if (!chosen) co_return;
    auto loaded = ostrel::TouchImport::load(*chosen, model_.query().videoSize());
    if (!loaded.ok()) co_return scans_.setTapStatus(loaded.error().description());
    model_.setTouches(*loaded);
    auto s = model_.style();
    s.hideIndicators = false;
    model_.setStyle(s);
    scans_.setTapStatus("");
}

void ItemEdits::focus(double x, double y) {
    model_.window().setPickingFocus(false);
    const auto value = ports.canvasPoints ? ports.canvasPoints->focusAt(float(x), float(y)) : std::nullopt;
    if (!value || !std::isfinite(*value)) {
        refuse(model_, "There's nothing there to focus on: click the device or what stands in front of it.");
        return;
    }
    model_.checkpoint();
    auto s = model_.style();
    s.focusOffset = *value <= -2 ? -2.0f : std::min(*value, 2.0f);
    if (s.lensBlur == 0) s.lensBlur = 0.3f;
    model_.setStyle(s);
}

void ItemEdits::addTap(double previewX, double previewY) {
    const auto point = ports.canvasPoints ? ports.canvasPoints->screenPoint(previewX, previewY) : std::nullopt;
    if (!point) {
        refuse(model_, "A tap goes on the recorded screen: click inside the screen.");
        return;
    }
    model_.checkpoint();
    auto set = model_.touches();
    set.tracks.push_back(ostrel::TouchSet::tap(recordingTimeAtPlayhead(), float(point->first), float(point->second)));
    std::stable_sort(set.tracks.begin(), set.tracks.end(), [](const auto& a, const auto& b) {
        return ostrel::beginTime(a) < ostrel::beginTime(b);
    });
    if (set.source == ostrel::TouchSource::none) set.source = ostrel::TouchSource::manual;
    model_.setTouches(set);
    if (timing_.pauses()) timing_.setPauses(std::nullopt);
}

void ItemEdits::removeTaps(const std::vector<int64_t>& indices, bool step) {
    std::vector<int64_t> order(indices);
    std::sort(order.begin(), order.end(), std::greater<>());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    if (order.empty()) return;
    if (step) model_.checkpoint();
    auto set = model_.touches();
    for (int64_t i : order)
        if (i >= 0 && i < int64_t(set.tracks.size())) set.tracks.erase(set.tracks.begin() + i);
    if (set.tracks.empty()) set = ostrel::TouchSet::pointerOnly(set.pointer);
    model_.setTouches(set);
    if (timing_.pauses()) timing_.setPauses(std::nullopt);
}

void ItemEdits::editAsKeyframes(const ostrel::Uuid& id) {
    auto list = model_.shots();
    auto it = std::find_if(list.begin(), list.end(), [&](const CameraShot& s) { return s.id == id; });
    if (it == list.end() || !it->canEditAsKeyframes()) return;
    model_.checkpoint();
    *it = it->asKeyframes(0.05f, 8);
    model_.setShots(list);
    model_.select(Selection::shot(id));
}

void ItemEdits::addShot(ostrel::CameraMoveKind kind) {
    if (noticed(model_, laneOpen(model_, TrackLane::camera))) return;
    model_.checkpoint();
    if (kind == ostrel::CameraMoveKind::zoomToArea) {
        redrawShot_.reset();
        model_.window().setDrawingZoom(true);
        model_.window().setAddingTaps(false);
        return;
    }
    const auto span = newItemSpan(model_, 3.5);
    if (!span) return;
    auto shot = CameraShot::make(kind, span->start, span->duration);
    auto list = model_.shots();
    list.push_back(shot);
    model_.setShots(list);
    model_.select(Selection::shot(shot.id));
}

void ItemEdits::addDeviceMove() {
    if (noticed(model_, laneOpen(model_, TrackLane::device))) return;
    model_.checkpoint();
    const auto span = newItemSpan(model_, 3.0);
    if (!span) return;
    auto shot = CameraShot::deviceMove(span->start, span->duration);
    const auto chosen = model_.selection();
    if (chosen && chosen->kind == Selection::Kind::deviceTrack) {
        const auto& tracks = model_.extraTracks();
        auto it = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == chosen->id; });
        if (it != tracks.end() && !it->face) shot.deviceTrack = it->id;
    }
    auto list = model_.shots();
    list.push_back(shot);
    model_.setShots(list);
    model_.select(Selection::shot(shot.id));
}

void ItemEdits::removeShot(const ostrel::Uuid& id) {
    model_.checkpoint();
    auto list = model_.shots();
    std::erase_if(list, [&](const CameraShot& s) { return s.id == id; });
    model_.setShots(list);
    if (selectedShot() == id) model_.select(std::nullopt);
}

}  // namespace nimbalo
