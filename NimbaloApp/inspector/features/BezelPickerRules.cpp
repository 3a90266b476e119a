#include "NimbaloApp/inspector/features/BezelPickerRules.h"

#include <array>
#include <utility>

#include "NimbaloApp/editing/devices/DeviceLookEdits.h"
#include "NimbaloApp/inspector/scene/DeviceFinish.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/preview/PreviewFaces.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/records/DeviceSizeInfo.h"

namespace nimbalo {

namespace {

using ostrel::Bezels::Category;

constexpr std::array<Category, 6> kBezelMenuCategories{Category::iPhone, Category::android, Category::iPad,
                                                  Category::mac,    Category::watch,   Category::other};

// The drawn sizes that have a frame of their own, in the order they are matched.
constexpr std::array<ostrel::DeviceSize, 5> kBezelFramedSizes{ostrel::DeviceSize::android, ostrel::DeviceSize::pixelXl,
                                                         ostrel::DeviceSize::galaxy, ostrel::DeviceSize::monitor,
                                                         ostrel::DeviceSize::monitorXdr};

std::optional<std::string_view> bezelFrameNameOf(ostrel::DeviceSize size) {
    if (auto n = ostrel::androidFrameName(size)) return n;
    return ostrel::displayFrameName(size);
}

}  // namespace

BezelPickerRules::BezelPickerRules(AppModel& model, Load load) : model_(model), load_(std::move(load)) {
    if (!load_) load_ = [] { return ostrel::Bezels::devices(ostrel::Bezels::folder()); };
    reload();
}

void BezelPickerRules::reload() { devices_ = load_(); }

std::optional<ostrel::Bezels::Bezel> BezelPickerRules::currentBezel() const {
    const auto id = ostrel::Bezels::bezelID(model_.style().deviceModel);
    if (!id) return std::nullopt;
    for (const auto& device : devices_)
        for (const auto& bezel : device.bezels)
            if (bezel.id == *id) return bezel;
    return std::nullopt;
}

const ostrel::Bezels::Device* BezelPickerRules::currentDevice() const {
    const auto bezel = currentBezel();
    if (!bezel) return nullptr;
    for (const auto& device : devices_)
        if (device.name == bezel->device) return &device;
    return nullptr;
}

double BezelPickerRules::aspect() const {
    const ostrel::Size size = model_.query().videoSize();
    return size.height > 0 ? size.width / size.height : 0.5;
}

std::vector<BezelMenuEntry> BezelPickerRules::modelEntries(const std::string& drawnName) const {
    std::vector<BezelMenuEntry> out{{"Simple " + drawnName, "", false}};
    for (Category category : kBezelMenuCategories) {
        bool headed = false;
        for (const auto& device : devices_) {
            if (device.category != category) continue;
            if (!headed) out.push_back({std::string(ostrel::Bezels::title(category)), "", true});
            headed = true;
            out.push_back({device.name, device.name, false});
        }
    }
    return out;
}

std::string BezelPickerRules::modelSelection() const {
    const auto* device = currentDevice();
    return device ? device->name : std::string();
}

std::vector<std::string> BezelPickerRules::colours() const {
    const auto* device = currentDevice();
    if (!device || !currentBezel()) return {};
    auto colours = device->colors();
    if (colours.size() <= 1) return {};
    return colours;
}

std::string BezelPickerRules::colourSelection() const {
    const auto bezel = currentBezel();
    return bezel ? bezel->color : std::string();
}

void BezelPickerRules::chooseModel(const std::string& name) {
    for (const auto& device : devices_) {
        if (device.name != name) continue;
        const auto bezel = currentBezel();
        const std::optional<std::string> colour = bezel ? std::optional(bezel->color) : std::nullopt;
        if (const auto picked = device.bezel(colour, aspect())) {
            use(*picked);
            return;
        }
        break;
    }
    DeviceLookEdits::useFrameModel(model_, {});
}

void BezelPickerRules::chooseColour(const std::string& colour) {
    const auto* device = currentDevice();
    if (!device) return;
    if (const auto picked = device->bezel(colour, aspect())) use(*picked);
}

void BezelPickerRules::use(const ostrel::Bezels::Bezel& bezel) {
    for (ostrel::DeviceSize size : kBezelFramedSizes) {
        const auto frameName = bezelFrameNameOf(size);
        if (!frameName || *frameName != bezel.device) continue;
        std::optional<ostrel::DeviceColor> matched;
        for (ostrel::DeviceColor c : ostrel::DeviceSizes::colors(size))
            if (DeviceFinishes::name(c) == bezel.color) {
                matched = c;
                break;
            }
        return DeviceLookEdits::useFrameModel(model_, ostrel::Bezels::modelID(bezel), size, matched);
    }
    DeviceLookEdits::useFrameModel(model_, ostrel::Bezels::modelID(bezel));
}

}  // namespace nimbalo
