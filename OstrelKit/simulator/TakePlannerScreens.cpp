// Judgements of a whole screen: selling, paywalls, store sheets, failures,
// loading, a turned app and the walls that stop a take.
#include <cmath>

#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/simulator/TakePlanner.h"

namespace ostrel::TakePlanner {

using namespace detail;

namespace {

template <size_t N>
bool screensAnyLine(const SimulatorTree& tree, const std::array<std::string_view, N>& words) {
    for (const Element& e : tree.elements) {
        const std::string l = line(e);
        for (std::string_view w : words)
            if (contains(l, w)) return true;
    }
    return false;
}

// An empty state such as "No photos yet" on a header, with the value read too.
bool screensEmptyState(const Element& e) {
    const std::string l = line(e);
    return startsWith(l, "no ") && l.size() >= 4 && l.compare(l.size() - 4, 4, " yet") == 0;
}

}  // namespace

bool sells(const SimulatorTree& tree) {
    static constexpr std::array<std::string_view, 8> words = {"$",      "£",         "€",         "free trial",
                                                              "/month", "/year", "per month", "restore purchases"};
    return screensAnyLine(tree, words);
}

bool paywall(const SimulatorTree& tree) { return screensAnyLine(tree, paywallWords); }

bool storeSheet(const SimulatorTree& tree) {
    static constexpr std::array<std::string_view, 11> words = {
        "apple account", "apple id", "sign in",      "password",     "purchase", "subscri",
        "app store",     "in-app",   "confirm with", "double-click", "payment"};
    std::string all;
    for (size_t i = 0; i < tree.elements.size(); ++i) {
        if (i > 0) all += ' ';
        all += line(tree.elements[i]);
    }
    for (std::string_view w : words)
        if (contains(all, w)) return true;
    return false;
}

bool failed(const SimulatorTree& tree) {
    static constexpr std::array<std::string_view, 13> words = {
        "couldn't",      "couldn\u2019t",  "could not", "something went wrong", "try again",
        "no results",    "nothing found",  "not found", "unable to",            "failed to",
        "no connection", "you're offline", "you\u2019re offline"};
    for (const Element& e : tree.elements) {
        const std::string l = line(e);
        for (std::string_view w : words)
            if (contains(l, w)) return true;
        if (e.isHeader() && screensEmptyState(e)) return true;
    }
    return false;
}

bool isLoading(const SimulatorTree& tree) {
    for (const Element& e : tree.elements) {
        const std::string label = blankTrimmed(e.label.value_or(""));
        const std::string_view l = label;
        if (l.ends_with("\u2026") || l.ends_with("...")) return true;
        if (startsWith(lowered(label), "loading")) return true;
        if (e.isButton() && e.isDisabled() && e.frame.width > 0.5 && e.frame.y > 0.5) return true;
    }
    return false;
}

bool isSideways(const SimulatorTree& tree) {
    const double W = std::fmax(tree.size.width, 1.0);
    const double H = std::fmax(tree.size.height, 1.0);
    int tall = 0, wide = 0;
    for (const Element& e : tree.elements) {
        if (TextUnits::characterCount(e.label.value_or("")) <= 3) continue;
        const double w = e.frame.width, h = e.frame.height;
        if (1.5 * W * w < H * h) ++tall;
        if (1.5 * H * h < W * w) ++wide;
    }
    return tall > 1 && wide < tall;
}

std::optional<Wall> wall(const SimulatorTree& tree, std::string_view app) {
    if (tree.app != app) return Wall::notInFront;
    for (const Element& e : tree.elements)
        if (e.isTextEntry() && contains(lowered(e.label.value_or("")), "password")) return Wall::signIn;
    static constexpr std::array<std::string_view, 8> doors = {
        "sign in",             "log in",              "login",          "sign in with apple",
        "continue with apple", "continue with google", "create account", "sign up"};
    for (const Element& e : tree.elements) {
        const std::string l = lowered(e.label.value_or(""));
        for (std::string_view d : doors)
            if (l == d) return tabBar(tree).empty() ? std::optional(Wall::signIn) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ostrel::TakePlanner
