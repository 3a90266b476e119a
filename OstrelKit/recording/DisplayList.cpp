#include "OstrelKit/recording/DisplayList.h"

#include <algorithm>

#include "OstrelKit/simulator/SimulatorScreen.h"

namespace ostrel::DisplayList {

namespace {

int64_t largest(const std::vector<Screen>& screens) {
    int64_t most = 0;
    for (const Screen& s : screens) most = std::max(most, s.area);
    return most;
}

}  // namespace

std::vector<Screen> ownScreens(std::string_view data) {
    std::vector<Screen> out;
    // A display without its two sizes can't be told apart by size: left out.
    for (const ListedDisplay& d : listedDisplays(data))
        if (d.area) out.push_back({d.id, *d.area, d.lit});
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
