#include "OstrelKit/rendering/DeviceModels.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <system_error>

#include "OstrelBindings/BuiltinFrame.h"
#include "OstrelKit/platform/AppFolders.h"

namespace ostrel::DeviceModels {

namespace fs = std::filesystem;

namespace {

// Family and colour of a model id: split at the last "-".
std::pair<std::string, std::string> split(std::string_view name) {
    const size_t dash = name.rfind('-');
    if (dash == std::string_view::npos) return {std::string(name), {}};
    return {std::string(name.substr(0, dash)), std::string(name.substr(dash + 1))};
}

std::string label(const std::string& color) {
    if (color.empty()) return "Default";
    std::string out = color;
    out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string lowered(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::optional<fs::path> firstExisting(const std::vector<fs::path>& candidates) {
    for (const fs::path& c : candidates) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(c, ec))) return c;
    }
    return std::nullopt;
}

const std::optional<fs::path>& folder() {
    static const std::optional<fs::path> found = [] {
        std::vector<fs::path> candidates;
        if (auto r = AppFolders::resources()) candidates.push_back(*r / "Devices");
        if (auto s = AppFolders::applicationSupport()) candidates.push_back(*s / "Devices");
        return firstExisting(candidates);
    }();
    return found;
}

void configure() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const auto& f = folder()) setDeviceModelFolder(f->string());
    });
}

const std::vector<Family>& installed() {
    static const std::vector<Family> list = [] {
        const auto& f = folder();
        return f ? families(*f) : std::vector<Family>{};
    }();
    return list;
}

std::vector<Family> families(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return {};
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return {};
        const fs::path& p = it->path();
        if (lowered(p.extension().string()) == ".glb") names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<Family> out;
    for (const std::string& name : names) {
        auto [family, color] = split(name);
        Color entry{color, label(color)};
        const auto known = std::find_if(out.begin(), out.end(), [&](const Family& f) { return f.id == family; });
        if (known != out.end()) known->colors.push_back(std::move(entry));
        else out.push_back(Family{family, family, {std::move(entry)}});
    }
    return out;
}

std::string id(std::string_view family, std::string_view color) {
    if (color.empty()) return std::string(family);
    return std::string(family) + "-" + std::string(color);
}

std::optional<std::pair<Family, std::string>> parse(std::string_view modelId) { return parse(modelId, installed()); }

std::optional<std::pair<Family, std::string>> parse(std::string_view modelId, const std::vector<Family>& list) {
    const auto [family, color] = split(modelId);
    const auto f = std::find_if(list.begin(), list.end(), [&](const Family& x) { return x.id == family; });
    if (f == list.end()) return std::nullopt;
    const bool has = std::any_of(f->colors.begin(), f->colors.end(), [&](const Color& c) { return c.id == color; });
    if (!has) return std::nullopt;
    return std::pair{*f, color};
}

}  // namespace ostrel::DeviceModels
