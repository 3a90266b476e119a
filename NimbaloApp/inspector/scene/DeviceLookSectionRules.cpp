#include "NimbaloApp/inspector/scene/DeviceLookSectionRules.h"

#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/editing/devices/DeviceLookEdits.h"
#include "NimbaloApp/editing/multidevice/DeviceMarkerOps.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/records/DeviceSizeInfo.h"
#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo {

namespace {

using ostrel::DeviceSize;
using ostrel::Style;

bool isComputerBody(DeviceSize size) {
    return size == DeviceSize::laptop || size == DeviceSize::monitor || size == DeviceSize::monitorXdr;
}

bool isWatch(DeviceSize size) { return size == DeviceSize::watch || size == DeviceSize::watchUltra; }

// The finish written into a copy of the look.
void applyFinish(Style& s, const DeviceFinish& finish) {
    s.clay = finish.kind == DeviceFinish::Kind::clay;
    if (finish.kind == DeviceFinish::Kind::frame) s.deviceColor = finish.color;
}

}  // namespace

DeviceLookSectionRules::DeviceLookSectionRules(AppModel& model, Features& features)
    : model_(model), features_(features) {}

bool DeviceLookSectionRules::screenOnly() const { return model_.style().screenOnly; }

bool DeviceLookSectionRules::frameChosen() const {
    return ostrel::Bezels::bezelID(model_.style().deviceModel).has_value();
}

bool DeviceLookSectionRules::modelChosen() const { return !model_.style().deviceModel.empty() && !frameChosen(); }

bool DeviceLookSectionRules::computerRecording() const {
    const ostrel::Size size = model_.query().videoSize();
    return ostrel::isComputerScreen(size.width, size.height) || isComputerBody(model_.style().deviceSize);
}

std::string DeviceLookSectionRules::deviceWord() const {
    return computerRecording() ? "Computer" : model_.query().deviceName();
}

DeviceLookRows DeviceLookSectionRules::rows() const {
    const Style s = model_.style();
    const bool screen = s.screenOnly;
    DeviceLookRows r;
    if (screen) {
        r.picker = DevicePickerKind::none;
    } else if (s.flat && !modelChosen()) {
        r.picker = DevicePickerKind::bezel;
        r.pickerName = deviceWord();
    } else {
        r.picker = DevicePickerKind::model;
        const auto footage = model_.footage();
        if (footage && footage->first()) r.pickerName = deviceWord();
    }
    r.foldable = !screen && s.deviceModel.empty() && s.deviceSize == DeviceSize::duo;
    r.corners = screen;
    r.finish = !screen && !frameChosen();
    r.logo = s.deviceModel.empty() && !screen && !s.flat && !s.clay && !isComputerBody(s.deviceSize) &&
             !isWatch(s.deviceSize);
    const ostrel::Size size = model_.query().videoSize();
    r.scroll = model_.query().isStill() && size.height > 0 && size.width / size.height < 0.42;
    return r;
}

std::string DeviceLookSectionRules::logoHelp() const {
    if (ostrel::isAndroid(model_.style().deviceSize) && model_.query().deviceName() != "Tablet")
        return "The maker's mark on the back (Google's G, or SAMSUNG). It is the maker's trademark: turn it off "
               "for a plain back.";
    return "The Apple logo on the back of the device. It is Apple's trademark: turn it off for a plain back.";
}

std::vector<SegmentItem<DeviceLookKind>> DeviceLookSectionRules::kindItems(bool hasModel) {
    using K = DeviceLookKind;
    if (hasModel) return {{K::realistic, "Model", {}, 0}, {K::screen, "Screen", {}, 0}};
    return {{K::realistic, "Realistic", {}, 0}, {K::flat, "Flat", {}, 0}, {K::screen, "Screen", {}, 0}};
}

DeviceLookKind DeviceLookSectionRules::kind() const {
    const Style s = model_.style();
    if (s.screenOnly) return DeviceLookKind::screen;
    return s.flat ? DeviceLookKind::flat : DeviceLookKind::realistic;
}

Binding<DeviceLookKind> DeviceLookSectionRules::kindBinding() const {
    auto* self = const_cast<DeviceLookSectionRules*>(this);
    const bool computer = computerRecording();
    const bool frame = frameChosen();
    return Binding<DeviceLookKind>([self] { return self->kind(); },
                                   [self, computer, frame](const DeviceLookKind& k) {
                                       self->writeKind(k, computer, frame);
                                   },
                                   watch());
}

// One assignment per field, in the order the section's rule gives.
void DeviceLookSectionRules::writeKind(DeviceLookKind k, bool computer, bool frame) {
    DeviceLookEdits::setLook(model_, k == DeviceLookKind::screen, k == DeviceLookKind::flat, computer, frame);
}

std::vector<SegmentItem<ostrel::Foldcast>> DeviceLookSectionRules::poseItems() {
    std::vector<SegmentItem<ostrel::Foldcast>> out;
    for (size_t i = 0; i < ostrel::caseCount<ostrel::Foldcast>(); ++i) {
        const auto pose = ostrel::Foldcast(i);
        out.push_back({pose, std::string(ostrel::FoldcastInfo::title(pose)), {}, 0});
    }
    return out;
}

Binding<ostrel::Foldcast> DeviceLookSectionRules::poseBinding() const {
    AppModel* m = &model_;
    return Binding<ostrel::Foldcast>([m] { return m->style().foldcast; },
                                     [m](const ostrel::Foldcast& pose) { DeviceLookEdits::setPose(*m, pose); },
                                     watch());
}

float DeviceLookSectionRules::naturalAngle() const {
    return ostrel::FoldcastInfo::defaultFoldDeg(model_.style().foldcast);
}

std::vector<FoldRow> DeviceLookSectionRules::foldRows() const {
    std::vector<FoldRow> out;
    for (const auto& fold : model_.foldMarkers())
        out.push_back({fold.id, std::string(ostrel::FoldcastInfo::symbol(fold.ruvi)), fold.label(),
                       formatTime(fold.at)});
    return out;
}

std::optional<std::string> DeviceLookSectionRules::coverName() const {
    const auto& file = model_.outerVideo();
    if (!file) return std::nullopt;
    return file->filename().string();
}

void DeviceLookSectionRules::chooseCoverVideo() { features_.multiDevice.chooseOuterVideo(); }
void DeviceLookSectionRules::clearCoverVideo() { features_.multiDevice.clearOuterVideo(); }
void DeviceLookSectionRules::addFoldAtPlayhead() { features_.multiDevice.addFoldMarker(std::nullopt, std::nullopt); }
void DeviceLookSectionRules::selectFold(const ostrel::Uuid& id) { model_.select(Selection::fold(id)); }
void DeviceLookSectionRules::removeFold(const ostrel::Uuid& id) { removeFoldMarker(model_, id); }

std::vector<SegmentItem<float>> DeviceLookSectionRules::orientationItems() {
    return {{0.0f, "Upright", "iphone", 0},
            {90.0f, "Turned Right", "iphone", 90},
            {180.0f, "Upside Down", "iphone", 180},
            {-90.0f, "Turned Left", "iphone", -90}};
}

DeviceFinish DeviceLookSectionRules::finish() const {
    const Style s = model_.style();
    if (s.clay) return DeviceFinish::clay();
    if (!s.flat && s.deviceModel.empty())
        return DeviceFinish::frame(ostrel::DeviceSizes::fitting(s.deviceSize, s.deviceColor));
    return DeviceFinish::plain();
}

void DeviceLookSectionRules::setFinish(const DeviceFinish& finish) {
    const bool frame = finish.kind == DeviceFinish::Kind::frame;
    DeviceLookEdits::setFinish(model_, finish.kind == DeviceFinish::Kind::clay,
                               frame ? std::optional<ostrel::DeviceColor>(finish.color) : std::nullopt);
}

Binding<DeviceFinish> DeviceLookSectionRules::finishBinding() const {
    auto* self = const_cast<DeviceLookSectionRules*>(this);
    return Binding<DeviceFinish>([self] { return self->finish(); },
                                 [self](const DeviceFinish& f) { self->setFinish(f); }, watch());
}

Binding<QColor> DeviceLookSectionRules::clayColourBinding() const {
    AppModel* m = &model_;
    return Binding<QColor>([m] { return SwatchColors::color(m->style().clayColor); },
                           [m](const QColor& c) { DeviceLookEdits::setClayColour(*m, SwatchColors::rgb(c)); }, watch());
}

DeviceFinishes::Row DeviceLookSectionRules::finishRow() const {
    const Style s = model_.style();
    return {finish(), s.flat, s.deviceModel.empty(), ostrel::DeviceSizes::colors(s.deviceSize), s.clayColor};
}

void DeviceLookSectionRules::previewFinish(const std::optional<DeviceFinish>& finish) {
    if (!finish) return features_.hover.previewStyle(std::nullopt, std::nullopt);
    Style s = model_.style();
    applyFinish(s, *finish);
    features_.hover.previewStyle(s, "Finish");
}

Binding<int>::Watch DeviceLookSectionRules::watch() const {
    AppModel* m = &model_;
    return [m](std::function<void()> changed) -> std::shared_ptr<void> {
        auto watches = std::make_shared<Watches>();
        watches->on(m->bindableStyle(), changed);
        watches->on(m->bindableFoldMarkers(), changed);
        watches->on(m->bindableOuterVideo(), changed);
        watches->on(m->bindableFootage(), changed);
        return watches;
    };
}

}  // namespace nimbalo
