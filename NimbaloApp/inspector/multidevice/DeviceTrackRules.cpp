#include "NimbaloApp/inspector/multidevice/DeviceTrackRules.h"

#include <algorithm>

#include "OstrelKit/media/DeviceRecognition.h"

namespace nimbalo::DeviceTrackRules {

using ostrel::DeviceSize;
using ostrel::DeviceTrack;

namespace {

// One field change written through the handle as one write.
template <class Change>
void writeTrack(const TrackHandle& track, Change change) {
    DeviceTrack t = track.get();
    change(t);
    track.set(t);
}

bool isWatchSize(DeviceSize size) { return size == DeviceSize::watch || size == DeviceSize::watchUltra; }

}  // namespace

ActionLabel linkLabel(const DeviceTrack& t) {
    return t.linked ? ActionLabel{"Linked to Group", "link"} : ActionLabel{"Unlinked", "link.badge.plus"};
}

ActionLabel hideLabel(const DeviceTrack& t) {
    return t.hidden ? ActionLabel{"Show", "eye"} : ActionLabel{"Hide", "eye.slash"};
}

ModelRow modelRow(const DeviceTrack& t, const std::string& shapeName) {
    if (screenOnly(t)) return ModelRow::none;
    return shapeName == "Tablet" ? ModelRow::readOnly : ModelRow::picker;
}

std::string readOnlyModel(DeviceSize size) {
    if (size == DeviceSize::watch) return "Apple Watch";
    if (size == DeviceSize::watchUltra) return "Apple Watch Ultra";
    return "iPad Pro";
}

const std::vector<std::pair<std::string, DeviceSize>>& modelChoices() {
    static const std::vector<std::pair<std::string, DeviceSize>> choices{
        {"iPhone 18 Pro", DeviceSize::pro},          {"iPhone 18 Pro Max", DeviceSize::proMax},
        {"iPhone Duo", DeviceSize::duo},             {"Pixel 10 Pro", DeviceSize::android},
        {"Pixel 10 Pro XL", DeviceSize::pixelXl},    {"Galaxy S26 Ultra", DeviceSize::galaxy},
        {"Laptop", DeviceSize::laptop},              {"Studio Display", DeviceSize::monitor},
        {"Studio Display XDR", DeviceSize::monitorXdr}, {"Apple Watch", DeviceSize::watch},
        {"Apple Watch Ultra", DeviceSize::watchUltra},
    };
    return choices;
}

void chooseSize(const TrackHandle& track, DeviceSize size) {
    writeTrack(track, [&](DeviceTrack& t) { t.deviceSize = size; });
    writeTrack(track, [&](DeviceTrack& t) { t.deviceColor = ostrel::DeviceSizes::fitting(size, t.deviceColor); });
}

std::vector<std::pair<DeviceLookKind, std::string>> styleChoices(const DeviceTrack& t) {
    if (!t.deviceModel.empty()) return {{DeviceLookKind::realistic, "Model"}, {DeviceLookKind::screen, "Screen"}};
    return {{DeviceLookKind::realistic, "Realistic"}, {DeviceLookKind::flat, "Flat"}, {DeviceLookKind::screen, "Screen"}};
}

bool screenOnly(const DeviceTrack& t) { return t.screenOnly.value_or(false); }

DeviceLookKind style(const DeviceTrack& t) {
    if (screenOnly(t)) return DeviceLookKind::screen;
    return t.flat ? DeviceLookKind::flat : DeviceLookKind::realistic;
}

void chooseStyle(const TrackHandle& track, DeviceLookKind kind) {
    if (kind == DeviceLookKind::screen) return writeTrack(track, [](DeviceTrack& t) { t.screenOnly = true; });
    writeTrack(track, [](DeviceTrack& t) { t.screenOnly.reset(); });
    writeTrack(track, [&](DeviceTrack& t) { t.flat = kind == DeviceLookKind::flat; });
}

bool showsLogo(const DeviceTrack& t) { return !t.flat && !t.clay && !isWatchSize(t.deviceSize); }

DeviceFinish finish(const DeviceTrack& t) {
    if (t.clay) return DeviceFinish::clay();
    if (t.flat) return DeviceFinish::plain();
    return DeviceFinish::frame(ostrel::DeviceSizes::fitting(t.deviceSize, t.deviceColor));
}

void applyFinish(DeviceTrack& t, const DeviceFinish& f) {
    t.clay = f.kind == DeviceFinish::Kind::clay;
    if (f.kind == DeviceFinish::Kind::frame) t.deviceColor = f.color;
}

void writeFinish(const TrackHandle& track, const DeviceFinish& f) {
    writeTrack(track, [&](DeviceTrack& t) { t.clay = f.kind == DeviceFinish::Kind::clay; });
    if (f.kind == DeviceFinish::Kind::frame) writeTrack(track, [&](DeviceTrack& t) { t.deviceColor = f.color; });
}

void writeClayColor(const TrackHandle& track, const ostrel::Rgb& rgb) {
    writeTrack(track, [&](DeviceTrack& t) { t.clayColor = rgb; });
    writeTrack(track, [](DeviceTrack& t) { t.clay = true; });
}

// The toggles read on a little below the inset, so a value stored with
// float rounding still counts.
bool hidesStatusBar(const DeviceTrack& t) { return t.crop.top >= 0.059f; }
bool hidesHomeIndicator(const DeviceTrack& t) { return t.crop.bottom >= 0.029f; }

void setHidesStatusBar(const TrackHandle& track, bool on) {
    writeTrack(track, [&](DeviceTrack& t) { t.crop.top = on ? ostrel::CropSettings::statusBar : 0; });
}

void setHidesHomeIndicator(const TrackHandle& track, bool on) {
    writeTrack(track, [&](DeviceTrack& t) { t.crop.bottom = on ? ostrel::CropSettings::homeIndicator : 0; });
}

double timelineLength(double previewDuration) { return std::max(previewDuration, 1.0); }

double lastsUpTo(double previewDuration, std::optional<double> mediaLength) {
    return std::max(timelineLength(previewDuration), mediaLength.value_or(10));
}

void removeRotation(const TrackHandle& track, const ostrel::Uuid& marker) {
    writeTrack(track, [&](DeviceTrack& t) {
        std::erase_if(t.rotationMarkers, [&](const ostrel::DeviceRotation& r) { return r.id == marker; });
    });
}

std::string transitionPreviewName(const std::optional<ostrel::TransitionKind>& kind) {
    if (!kind) return "None";
    switch (*kind) {
        case ostrel::TransitionKind::slide: return "Slide";
        case ostrel::TransitionKind::flip: return "Flip";
        case ostrel::TransitionKind::tumble: return "Tumble";
        case ostrel::TransitionKind::drop: return "Drop";
        case ostrel::TransitionKind::push: return "Push Through";
    }
    return "None";
}

}  // namespace nimbalo::DeviceTrackRules
