// Taps, the lens blur's focus point, and camera and device moves placed at
// the playhead.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/timeline/TouchImport.h"

namespace nimbalo {

using ostrel::CameraShot;
using ostrel::TrackLane;

namespace {

// A new move's length: the rest of the trimmed recording within 1 s and `most`.
double newMoveLength(double trimStart, double trimEnd, double start, double most) {
    return std::min(most, std::max(1.0, trimEnd - trimStart - start));
}

}  // namespace

double AppModel::contentTimeForNewItem() const { return std::max(0.0, preview_->time() - preview_->trimStart()); }

double AppModel::recordingTimeAtPlayhead() const {
    const double t = preview_->time();
    return edits() ? edits()->sourceTime(t) : t;
}

AppModel::OptionalUuid AppModel::selectedShot() const {
    const auto s = selection();
    if (s && s->kind == Selection::Kind::shot) return s->id;
    return std::nullopt;
}

void AppModel::importTapLog() {
    if (!prompter) return;
    const auto chosen = prompter->openOne(
        {FileKinds::json, "Choose a JSON tap log: [{\"t\": 1.2, \"x\": 0.5, \"y\": 0.4, \"phase\": \"began\"}, …]"});
    if (!chosen) return;
    auto loaded = ostrel::TouchImport::load(*chosen, preview_->videoSize());
    if (!loaded.ok()) {
        setTapStatus(loaded.error().description());
        return;
    }
    setTouches(*loaded);
    auto s = style();
    s.hideIndicators = false;
    setStyle(s);
    setTapStatus("");
}

void AppModel::focus(double x, double y) {
    window().setPickingFocus(false);
    const auto value = canvasPoints ? canvasPoints->focusAt(float(x), float(y)) : std::nullopt;
    if (!value || !std::isfinite(*value)) {
        beep();
        return;
    }
    checkpoint();
    auto s = style();
    s.focusOffset = *value <= -2 ? -2.0f : std::min(*value, 2.0f);
    if (s.lensBlur == 0) s.lensBlur = 0.3f;
    setStyle(s);
}

void AppModel::addTap(double previewX, double previewY) {
    checkpoint();
    const auto point = canvasPoints ? canvasPoints->screenPoint(previewX, previewY) : std::nullopt;
    if (!point) {
        beep();
        return;
    }
    auto set = touches();
    set.tracks.push_back(ostrel::TouchSet::tap(recordingTimeAtPlayhead(), float(point->first), float(point->second)));
    std::stable_sort(set.tracks.begin(), set.tracks.end(), [](const auto& a, const auto& b) {
        return ostrel::beginTime(a) < ostrel::beginTime(b);
    });
    if (set.source == ostrel::TouchSource::none) set.source = ostrel::TouchSource::manual;
    setTouches(set);
    if (pauses()) setPauses(std::nullopt);
}

void AppModel::removeTaps(const std::vector<int64_t>& indices, bool step) {
    std::vector<int64_t> order(indices);
    std::sort(order.begin(), order.end(), std::greater<>());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    if (order.empty()) return;
    if (step) checkpoint();
    auto set = touches();
    for (int64_t i : order)
        if (i >= 0 && i < int64_t(set.tracks.size())) set.tracks.erase(set.tracks.begin() + i);
    if (set.tracks.empty()) set = ostrel::TouchSet::pointerOnly(set.pointer);
    setTouches(set);
    if (pauses()) setPauses(std::nullopt);
}

void AppModel::editAsKeyframes(const ostrel::Uuid& id) {
    auto list = shots();
    auto it = std::find_if(list.begin(), list.end(), [&](const CameraShot& s) { return s.id == id; });
    if (it == list.end() || !it->canEditAsKeyframes()) return;
    checkpoint();
    *it = it->asKeyframes(0.05f, 8);
    setShots(list);
    select(Selection::shot(id));
}

void AppModel::addShot(ostrel::CameraMoveKind kind) {
    if (refuseLocked(TrackLane::camera)) return;
    checkpoint();
    if (kind == ostrel::CameraMoveKind::zoomToArea) {
        redrawShot.reset();
        window().setDrawingZoom(true);
        window().setAddingTaps(false);
        return;
    }
    const double start = contentTimeForNewItem();
    auto shot = CameraShot::make(kind, start, newMoveLength(preview_->trimStart(), preview_->trimEnd(), start, 3.5));
    auto list = shots();
    list.push_back(shot);
    setShots(list);
    select(Selection::shot(shot.id));
}

void AppModel::addDeviceMove() {
    if (refuseLocked(TrackLane::device)) return;
    checkpoint();
    const double start = contentTimeForNewItem();
    auto shot = CameraShot::deviceMove(start, newMoveLength(preview_->trimStart(), preview_->trimEnd(), start, 3.0));
    const auto chosen = selection();
    if (chosen && chosen->kind == Selection::Kind::deviceTrack) {
        const auto& tracks = extraTracks();
        auto it = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == chosen->id; });
        if (it != tracks.end() && !it->face) shot.deviceTrack = it->id;
    }
    auto list = shots();
    list.push_back(shot);
    setShots(list);
    select(Selection::shot(shot.id));
}

void AppModel::removeShot(const ostrel::Uuid& id) {
    checkpoint();
    auto list = shots();
    std::erase_if(list, [&](const CameraShot& s) { return s.id == id; });
    setShots(list);
    if (selectedShot() == id) select(std::nullopt);
}

}  // namespace nimbalo
