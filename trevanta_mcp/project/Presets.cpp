#include "trevanta_mcp/project/Presets.h"

#include <cstdint>

#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp {
namespace {

struct LayoutRow {
    ostrel::MultiDeviceLayout layout;
    const char* id;
    const char* title;
    const char* help;
};

// The texts agents read; the editor's own menus word some of them differently.
constexpr LayoutRow kLayouts[] = {
    {ostrel::MultiDeviceLayout::angledPair, "angledPair", "Angled Pair",
     "Devices angled inward toward each other as a linked hero pair"},
    {ostrel::MultiDeviceLayout::sideBySide, "sideBySide", "Side by Side",
     "Devices evenly spaced side by side, facing forward"},
    {ostrel::MultiDeviceLayout::heroAndSupport, "heroAndSupport", "Hero + Support",
     "Primary device large in front; extra devices tucked behind to the right"},
    {ostrel::MultiDeviceLayout::fan, "fan", "Fan", "Devices fanned in a 3D arc with depth stagger"},
    {ostrel::MultiDeviceLayout::sequence, "sequence", "Sequence",
     "Play each device one after another in the centre with smooth transitions"},
    {ostrel::MultiDeviceLayout::ecosystemDesk, "ecosystemDesk", "Ecosystem Desk",
     "Studio Display or MacBook on a 3D desk paired with an iPhone on a MagSafe stand"},
};

constexpr std::pair<const char*, const char*> kCaptionStyles[] = {
    {"boldPop", "Bold Pop"}, {"cleanPill", "Clean Pill"}, {"editorial", "Editorial"},
    {"outline", "Outline"},  {"minimal", "Minimal"},
};

constexpr const char* kLooks[] = {"studio", "daylight", "dramatic", "floating", "mirror", "mockup"};

}  // namespace

Value layoutEntry(ostrel::MultiDeviceLayout layout) {
    for (const auto& row : kLayouts)
        if (row.layout == layout) return Value{{"id", row.id}, {"title", row.title}, {"help", row.help}};
    return Value::object();
}

Value listPresets() {
    Value motions = Value::array();
    for (const auto& row : ostrel::motionPresets())
        motions.push_back(Value{{"name", row.name}, {"title", row.title}, {"summary", row.summary}});
    Value layouts = Value::array();
    for (const auto& row : kLayouts) layouts.push_back(layoutEntry(row.layout));
    Value captions = Value::array();
    for (const auto& [id, title] : kCaptionStyles) captions.push_back(Value{{"id", id}, {"title", title}});
    Value aspects = Value::array();
    for (auto aspect : ostrel::allCases<ostrel::OutputAspect>()) aspects.push_back(ostrel::rawValue(aspect));
    Value codecs = Value::array();
    for (auto codec : ostrel::allCases<ostrel::OutputCodec>()) codecs.push_back(ostrel::rawValue(codec));
    return Value{{"motions", std::move(motions)},       {"looks", kLooks},
                 {"multiDeviceLayouts", std::move(layouts)}, {"captionStyles", std::move(captions)},
                 {"aspects", std::move(aspects)},       {"codecs", std::move(codecs)}};
}

std::optional<ostrel::MotionPresetInfo> motionEntryNamed(std::string_view name) {
    for (const auto& row : ostrel::motionPresets())
        if (row.name == name) return row;
    return std::nullopt;
}

std::string deviceSizeName(ostrel::DeviceSize size) {
    for (const auto& entry : ostrel::names<ostrel::DeviceSize>())
        if (entry.value == size) return std::string(entry.name);
    return "pro";
}

std::optional<ostrel::SimulatorDevice> simulatorNamed(const std::vector<ostrel::SimulatorDevice>& booted,
                                                      std::string_view key) {
    for (const auto& device : booted)
        if (device.id == key || device.name == key) return device;
    return std::nullopt;
}

Value shortList(const Value& value) {
    if (!value.is_array()) return value;
    for (const auto& element : value)
        if (!element.is_number()) return value;
    Value out = Value::array();
    for (const auto& element : value) out.push_back(secs(element.get<double>()));
    return out;
}

Value roundedElement(const Value& element) {
    if (!element.is_object()) return element;
    Value out = element;
    for (const char* key : {"frame", "center"}) {
        auto found = element.find(key);
        out[key] = found == element.end() ? Value::array() : shortList(*found);
    }
    return out;
}

std::string buildTag(std::string_view path) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char byte : path) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return std::to_string(hash % 1000000);
}

}  // namespace mcp
