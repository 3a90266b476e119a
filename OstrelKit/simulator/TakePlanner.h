#pragma once
// The rule book that reads a simulator screen when a take explores an app by
// itself: walls, paywalls, loading, failures and the control that leads on.
// Every rule is a pure function of one tree and fixed word lists.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "OstrelKit/simulator/SimulatorTree.h"

namespace ostrel {

namespace TakePlanner {

using Element = SimulatorTree::Element;

// One move of a take.
struct TapStep {
    std::string label;
    int nth = 0;
    bool operator==(const TapStep&) const = default;
};
struct TapAtStep {
    double x = 0;
    double y = 0;
    std::string what;  // what is drawn there, in words
    bool operator==(const TapAtStep&) const = default;
};
struct TypeStep {
    std::string label;
    int nth = 0;
    std::string text;
    bool submit = false;  // the return key afterwards
    bool operator==(const TypeStep&) const = default;
};
struct ScrollStep {
    bool operator==(const ScrollStep&) const = default;
};
struct BackStep {
    bool operator==(const BackStep&) const = default;
};
using Step = std::variant<TapStep, TapAtStep, TypeStep, ScrollStep, BackStep>;

// Why an app can't be explored.
enum class Wall { signIn, notInFront };

extern const std::array<std::string_view, 22> onward;
extern const std::array<std::string_view, 23> furniture;
extern const std::array<std::string_view, 65> unsafe;
extern const std::array<std::string_view, 10> paywallWords;

// Whether a control showing `text` may be tapped by the system.
bool isSafe(std::string_view text);

bool sells(const SimulatorTree& tree);
bool paywall(const SimulatorTree& tree);
bool storeSheet(const SimulatorTree& tree);
bool failed(const SimulatorTree& tree);
bool isLoading(const SimulatorTree& tree);
bool isSideways(const SimulatorTree& tree);
std::optional<Wall> wall(const SimulatorTree& tree, std::string_view app);

// The tab bar's buttons from left to right, or none.
std::vector<Element> tabBar(const SimulatorTree& tree);
std::optional<Element> onwardButton(const SimulatorTree& tree);
std::optional<Element> allowButton(const SimulatorTree& tree);
std::optional<Element> mainButton(const SimulatorTree& tree, const std::set<std::string>& tried);
std::optional<Element> choice(const SimulatorTree& tree);

std::optional<Element> find(std::string_view text, int nth, const SimulatorTree& tree);
std::optional<std::string> headline(const SimulatorTree& tree);
bool same(const SimulatorTree& a, const SimulatorTree& b);

// Shared by the rule files.
namespace detail {
std::string lowered(std::string_view text);
std::string blankTrimmed(std::string_view text);  // spaces and tabs only
std::string line(const Element& e);               // "label value", lower-cased
size_t wordCount(std::string_view text);
bool contains(std::string_view text, std::string_view word);
bool startsWith(std::string_view text, std::string_view prefix);
bool isPlainButton(const Element& e);
std::set<std::string> tabLabels(const SimulatorTree& tree);
}  // namespace detail

}  // namespace TakePlanner

}  // namespace ostrel
