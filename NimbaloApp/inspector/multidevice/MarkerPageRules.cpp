#include "NimbaloApp/inspector/multidevice/MarkerPageRules.h"

#include <algorithm>

#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace MarkerPageRules {

using ostrel::Foldcast;

const std::vector<std::pair<std::string, float>>& rotationAngles() {
    static const std::vector<std::pair<std::string, float>> angles{
        {"0\u00b0", 0}, {"90\u00b0", 90}, {"\u221290\u00b0", -90}, {"180\u00b0", 180}};
    return angles;
}

double atUpTo(double previewDuration) { return std::max(previewDuration, 0.2); }

std::vector<std::pair<Foldcast, std::string>> poses() {
    std::vector<std::pair<Foldcast, std::string>> out;
    for (const auto pose : {Foldcast::open, Foldcast::book, Foldcast::closed, Foldcast::tabletop, Foldcast::tent,
                            Foldcast::openPortrait, Foldcast::handheld})
        out.emplace_back(pose, std::string(ostrel::FoldcastInfo::title(pose)));
    return out;
}

void choosePose(const Binding<ostrel::DeviceFold>& marker, Foldcast pose) {
    auto m = marker.get();
    m.ruvi = pose;
    marker.set(m);
    m = marker.get();
    m.foldDeg = ostrel::FoldcastInfo::defaultFoldDeg(pose);
    marker.set(m);
}

float foldAngleDefault(const ostrel::DeviceFold& marker) { return ostrel::FoldcastInfo::defaultFoldDeg(marker.ruvi); }

std::string coverFileName(const std::optional<std::filesystem::path>& file) {
    return file ? file->filename().string() : std::string();
}

void setCoverSync(AppModel& model, double seconds) { setCoverOffset(model, seconds); }

}  // namespace MarkerPageRules

namespace FaceCamRules {

ostrel::FaceCam face(const ostrel::DeviceTrack& t) { return t.face.value_or(ostrel::FaceCam{}); }

void writeFace(const Binding<ostrel::DeviceTrack>& track, const ostrel::FaceCam& face) {
    auto t = track.get();
    t.face = face;
    track.set(t);
}

std::vector<std::pair<ostrel::FaceCam::Corner, std::string>> corners() {
    using C = ostrel::FaceCam::Corner;
    std::vector<std::pair<C, std::string>> out;
    for (const auto c : {C::bottomRight, C::bottomLeft, C::topRight, C::topLeft})
        out.emplace_back(c, std::string(ostrel::name(c)));
    return out;
}

double startShown(const ostrel::DeviceTrack& t, double trimStart) { return t.start - trimStart; }

void writeStart(const Binding<ostrel::DeviceTrack>& track, double shown, double trimStart) {
    auto t = track.get();
    t.start = std::max(shown, 0.0) + trimStart;
    track.set(t);
}

double startUpTo(double trimStart, double trimEnd) { return std::max(trimEnd - trimStart, kShortest); }

void writeLength(const Binding<ostrel::DeviceTrack>& track, double seconds) {
    auto t = track.get();
    t.duration = std::max(seconds, kShortest);
    track.set(t);
}

double lengthUpTo(double previewDuration) { return std::max(previewDuration, 1.0); }

void remove(AppModel& model, const ostrel::Uuid& track) { removeDeviceTrack(model, track); }

}  // namespace FaceCamRules

}  // namespace nimbalo
