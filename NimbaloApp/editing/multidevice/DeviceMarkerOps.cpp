#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

template <class Marker>
void sortByTime(std::vector<Marker>& markers) {
    std::stable_sort(markers.begin(), markers.end(), [](const Marker& a, const Marker& b) { return a.at < b.at; });
}

template <class Marker>
bool eraseMarker(std::vector<Marker>& markers, const ostrel::Uuid& id) {
    return std::erase_if(markers, [&](const Marker& x) { return x.id == id; }) > 0;
}

void dropMarkerSelection(AppModel& m, const Selection& gone) {
    if (m.selection() == gone) m.select(std::nullopt);
    auto also = m.alsoSelected();
    std::erase(also, gone);
    m.setAlsoSelected(also);
}

}  // namespace

float nextRotationAngle(const std::vector<ostrel::DeviceRotation>& markers, double at) {
    auto sorted = markers;
    sortByTime(sorted);
    float inForce = 0;
    for (const auto& r : sorted)
        if (r.at <= at) inForce = r.angleDeg;
    return std::fabs(inForce) < 1 ? 90.0f : 0.0f;
}

void addExtraTrackRotation(AppModel& m, const ostrel::Uuid& track, std::optional<float> angleDeg) {
    auto tracks = m.extraTracks();
    const auto it = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.id == track; });
    if (it == tracks.end()) return;
    m.checkpoint();
    const double at = std::max(it->start, std::min(it->start + it->duration, m.query().time()));
    ostrel::DeviceRotation marker;
    marker.at = at;
    marker.angleDeg = angleDeg.value_or(nextRotationAngle(it->rotationMarkers, at));
    marker.duration = 0.65;
    marker.rotateContent = false;
    it->rotationMarkers.push_back(marker);
    sortByTime(it->rotationMarkers);
    m.setExtraTracks(tracks);
}

void removeRotationMarker(AppModel& m, const ostrel::Uuid& id) {
    auto markers = m.rotationMarkers();
    if (!eraseMarker(markers, id)) return;
    m.checkpoint();
    m.setRotationMarkers(markers);
    dropMarkerSelection(m, Selection::rotation(id));
}

void removeFoldMarker(AppModel& m, const ostrel::Uuid& id) {
    auto markers = m.foldMarkers();
    if (!eraseMarker(markers, id)) return;
    m.checkpoint();
    m.setFoldMarkers(markers);
    dropMarkerSelection(m, Selection::fold(id));
}

void setRotationAngle(AppModel& m, const ostrel::Uuid& id, float angleDeg) {
    auto l = m.rotationMarkers();
    auto it = std::find_if(l.begin(), l.end(), [&](const auto& r) { return r.id == id; });
    if (it == l.end()) return;
    m.checkpoint();
    it->angleDeg = angleDeg;
    m.setRotationMarkers(l);
}

void setFoldPose(AppModel& m, const ostrel::Uuid& id, ostrel::Foldcast pose, float foldDeg) {
    auto l = m.foldMarkers();
    auto it = std::find_if(l.begin(), l.end(), [&](const auto& r) { return r.id == id; });
    if (it == l.end()) return;
    m.checkpoint();
    it->ruvi = pose;
    m.setFoldMarkers(l);
    it->foldDeg = foldDeg;
    m.setFoldMarkers(l);
}

void setCoverOffset(AppModel& m, double seconds) {
    if (m.outerVideoOffset() != seconds) m.setOuterVideoOffset(seconds);
}

void clearOuterVideo(AppModel& m) {
    if (!m.outerVideo()) return;
    m.checkpoint();
    m.setOuterVideo(std::nullopt);
    m.setOuterVideoOffset(0);
    dropMarkerSelection(m, Selection::cover());
}

}  // namespace nimbalo
