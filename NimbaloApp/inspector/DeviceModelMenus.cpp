#include "NimbaloApp/inspector/DeviceModelMenus.h"

#include <algorithm>

#include "OstrelKit/media/DeviceRecognition.h"

namespace nimbalo::DeviceModelChoice {

namespace {

using ostrel::DeviceSize;

struct PickerPhone {
    const char* tag;
    const char* name;
    DeviceSize size;
};

constexpr PickerPhone kPickerPhones[] = {
    {"pro", "iPhone 18 Pro", DeviceSize::pro},
    {"pro-max", "iPhone 18 Pro Max", DeviceSize::proMax},
    {"duo", "iPhone Duo", DeviceSize::duo},
    {"android", "Pixel 10 Pro", DeviceSize::android},
    {"pixel-xl", "Pixel 10 Pro XL", DeviceSize::pixelXl},
    {"galaxy", "Galaxy S26 Ultra", DeviceSize::galaxy},
    {"watch", "Apple Watch", DeviceSize::watch},
    {"watch-ultra", "Apple Watch Ultra", DeviceSize::watchUltra},
};

constexpr const char* kModelFileTag = "file:";

const ostrel::DeviceModels::Family* installedFamily(const Families& installed, std::string_view id) {
    const auto it = std::find_if(installed.begin(), installed.end(), [&](const auto& f) { return f.id == id; });
    return it == installed.end() ? nullptr : &*it;
}

ostrel::Style builtInDeviceLook(ostrel::Style style, DeviceSize size) {
    style.deviceModel.clear();
    style.deviceSize = size;
    style.deviceColor = ostrel::DeviceSizes::fitting(size, style.deviceColor);
    return style;
}

}  // namespace

std::vector<Entry> models(const std::optional<std::string>& genericName, const Families& installed) {
    std::vector<Entry> out;
    if (genericName == "Computer") {
        out = {{"MacBook Pro", "laptop"}, {"Studio Display", "monitor"}, {"Studio Display XDR", "monitor-xdr"}};
    } else if (genericName == "Tablet") {
        out = {{"iPad Pro", "tablet"},
               {"iPhone Duo", "duo"},
               {"Apple Watch", "watch"},
               {"Apple Watch Ultra", "watch-ultra"}};
    } else {
        for (const auto& p : kPickerPhones) out.push_back({p.name, p.tag});
    }
    if (!installed.empty()) {
        out.push_back({{}, {}, true});
        for (const auto& f : installed) out.push_back({f.name, kModelFileTag + f.id});
    }
    return out;
}

std::string value(const std::optional<std::string>& genericName, const ostrel::Style& style,
                  const Families& installed) {
    if (const auto parsed = ostrel::DeviceModels::parse(style.deviceModel, installed)) return kModelFileTag + parsed->first.id;
    const DeviceSize size = style.deviceSize;
    if (genericName == "Computer")
        return size == DeviceSize::monitorXdr ? "monitor-xdr" : size == DeviceSize::monitor ? "monitor" : "laptop";
    switch (size) {
        case DeviceSize::duo: return "duo";
        case DeviceSize::watch: return "watch";
        case DeviceSize::watchUltra: return "watch-ultra";
        case DeviceSize::monitor: return "monitor";
        case DeviceSize::monitorXdr: return "monitor-xdr";
        default: break;
    }
    if (genericName == "Tablet") return "tablet";
    for (const auto& p : kPickerPhones)
        if (p.size == size) return p.tag;
    return "pro";
}

ostrel::Style chosen(const std::string& tag, ostrel::Style style, const Families& installed) {
    if (tag == "laptop") return builtInDeviceLook(style, DeviceSize::laptop);
    if (tag == "monitor") return builtInDeviceLook(style, DeviceSize::monitor);
    if (tag == "monitor-xdr") return builtInDeviceLook(style, DeviceSize::monitorXdr);
    for (const auto& p : kPickerPhones)
        if (tag == p.tag) return builtInDeviceLook(style, p.size);
    if (tag == "tablet") {
        style.deviceModel.clear();
        style.deviceSize = DeviceSize::pro;
        return style;
    }
    if (tag.starts_with(kModelFileTag)) {
        const auto* f = installedFamily(installed, std::string_view(tag).substr(std::string_view(kModelFileTag).size()));
        style.deviceModel = f ? ostrel::DeviceModels::id(f->id, f->colors.empty() ? "" : f->colors.front().id) : "";
    }
    return style;
}

std::vector<Entry> colors(const ostrel::Style& style, const Families& installed) {
    const auto parsed = ostrel::DeviceModels::parse(style.deviceModel, installed);
    if (!parsed || parsed->first.colors.size() < 2) return {};
    std::vector<Entry> out;
    for (const auto& c : parsed->first.colors) out.push_back({c.name, c.id});
    return out;
}

std::string colorValue(const ostrel::Style& style, const Families& installed) {
    const auto parsed = ostrel::DeviceModels::parse(style.deviceModel, installed);
    return parsed ? parsed->second : std::string();
}

ostrel::Style colorChosen(const std::string& colorId, ostrel::Style style, const Families& installed) {
    if (const auto parsed = ostrel::DeviceModels::parse(style.deviceModel, installed))
        style.deviceModel = ostrel::DeviceModels::id(parsed->first.id, colorId);
    return style;
}

}  // namespace nimbalo::DeviceModelChoice
