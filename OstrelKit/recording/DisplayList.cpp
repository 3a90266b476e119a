#include "OstrelKit/recording/DisplayList.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/Num.h"

namespace ostrel::DisplayList {

namespace {

using Json = nlohmann::json;

std::optional<Screen> readScreen(const Json& d) {
    if (!d.is_object()) return std::nullopt;
    auto id = d.find("displayId");
    auto type = d.find("type");
    auto size = d.find("nativeSize");
    if (id == d.end() || !id->is_number_integer()) return std::nullopt;
    if (type == d.end() || !type->is_object() || !type->contains("integrated")) return std::nullopt;
    if (size == d.end() || !size->is_array() || size->size() != 2) return std::nullopt;
    // Sizes are counts of pixels; a negative one, or one past 64 bits, is no screen's.
    const auto side = [](const Json& n) -> std::optional<uint64_t> {
        if (n.is_number_unsigned()) return n.get<uint64_t>();
        if (n.is_number_integer() && n.get<int64_t>() >= 0) return uint64_t(n.get<int64_t>());
        return std::nullopt;
    };
    const auto width = side((*size)[0]);
    const auto height = side((*size)[1]);
    if (!width || !height) return std::nullopt;
    if (id->is_number_unsigned() && id->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    Screen s;
    s.id = id->get<int64_t>();
    constexpr uint64_t most = std::numeric_limits<int64_t>::max();
    s.area = int64_t(std::min(base::num::byte_count(*width, *height, 1), most));
    // The backlight decides when it is told; "active" only without it.
    if (auto backlight = d.find("backlightState"); backlight != d.end() && backlight->is_string()) {
        s.lit = backlight->get<std::string>() != "off";
    } else if (auto active = d.find("active"); active != d.end() && active->is_boolean()) {
        s.lit = active->get<bool>();
    }
    return s;
}

int64_t largest(const std::vector<Screen>& screens) {
    int64_t most = 0;
    for (const Screen& s : screens) most = std::max(most, s.area);
    return most;
}

}  // namespace

std::vector<Screen> ownScreens(std::string_view data) {
    const Json root = Json::parse(data, nullptr, false);
    if (!root.is_object()) return {};
    auto result = root.find("result");
    if (result == root.end() || !result->is_object()) return {};
    auto displays = result->find("displays");
    if (displays == result->end() || !displays->is_array()) return {};
    std::vector<Screen> out;
    for (const Json& d : *displays)
        if (auto s = readScreen(d)) out.push_back(*s);
    return out;
}

std::optional<Lit> duoScreen(std::string_view data) {
    const auto screens = ownScreens(data);
    if (screens.size() < 2) return std::nullopt;
    const int64_t most = largest(screens);
    for (const Screen& s : screens)
        if (s.lit) return Lit{std::to_string(s.id), s.area == most};
    return std::nullopt;
}

std::optional<Pair> duoScreens(std::string_view data) {
    auto screens = ownScreens(data);
    if (screens.size() < 2) return std::nullopt;
    std::stable_sort(screens.begin(), screens.end(), [](const Screen& a, const Screen& b) { return a.area < b.area; });
    if (screens.front().area >= screens.back().area) return std::nullopt;
    return Pair{std::to_string(screens.front().id), std::to_string(screens.back().id)};
}

std::set<int64_t> litScreens(std::string_view data) {
    std::set<int64_t> out;
    for (const Screen& s : ownScreens(data))
        if (s.lit) out.insert(s.id);
    return out;
}

std::optional<bool> onlyLit(std::string_view data) {
    const auto screens = ownScreens(data);
    if (screens.size() < 2) return std::nullopt;
    const auto lit = std::count_if(screens.begin(), screens.end(), [](const Screen& s) { return s.lit; });
    if (lit != 1) return std::nullopt;
    const int64_t most = largest(screens);
    for (const Screen& s : screens)
        if (s.lit) return s.area == most;
    return std::nullopt;
}

}  // namespace ostrel::DisplayList
