// The controls a take taps by rule: the tab bar, the button that leads on
// from a first-run screen, a permission alert's allow button, the main button
// and the next option of a row or column.
#include <algorithm>
#include <cmath>

#include "OstrelKit/simulator/TakePlanner.h"

namespace ostrel::TakePlanner {

using namespace detail;

namespace {

double buttonsTop(const Element& e) { return e.frame.y; }
double buttonsBottom(const Element& e) { return e.frame.y + e.frame.height; }

bool buttonsClearOfEdges(const Element& e) { return buttonsTop(e) > 0.08 && buttonsBottom(e) < 0.95; }

bool buttonsIsFurniture(const std::string& lowerLabel) {
    for (std::string_view f : furniture) {
        if (lowerLabel == f) return true;
        if (lowerLabel.size() > f.size() && startsWith(lowerLabel, f) && lowerLabel[f.size()] == ' ') return true;
    }
    return false;
}

std::vector<Element> buttonsTappableLabelled(const SimulatorTree& tree) {
    std::vector<Element> out;
    for (const Element& e : tree.elements)
        if (e.isTappable() && e.label) out.push_back(e);
    return out;
}

// The group qualifies with 2 to 6 members of which only `s` is selected.
std::optional<Element> buttonsNextInGroup(const std::vector<Element>& group, const Element& s) {
    if (group.size() < 2 || group.size() > 6) return std::nullopt;
    if (std::count_if(group.begin(), group.end(), [](const Element& e) { return e.isSelected(); }) != 1)
        return std::nullopt;
    const auto at = std::find(group.begin(), group.end(), s);
    if (at == group.end()) return std::nullopt;
    if (at + 1 == group.end()) return *(at - 1);
    return *(at + 1);
}

}  // namespace

std::vector<Element> tabBar(const SimulatorTree& tree) {
    std::vector<Element> candidates;
    for (const Element& e : tree.elements)
        if ((e.isButton() || e.isSelected()) && !e.isKeyboardKey() && e.center().y > 0.84 && e.frame.height < 0.12 &&
            e.label && !e.label->empty())
            candidates.push_back(e);
    std::vector<Element> best;
    for (const Element& c : candidates) {
        std::vector<Element> row;
        for (const Element& o : candidates)
            if (std::fabs(o.center().y - c.center().y) < 0.02 && std::fabs(o.frame.height - c.frame.height) < 0.03)
                row.push_back(o);
        if (row.size() > best.size()) best = std::move(row);
    }
    if (best.size() < 2 || best.size() > 6) return {};
    double lo = best[0].center().x, hi = lo;
    for (const Element& e : best) {
        lo = std::fmin(lo, e.center().x);
        hi = std::fmax(hi, e.center().x);
    }
    if (hi - lo <= 0.4) return {};
    std::stable_sort(best.begin(), best.end(),
                     [](const Element& a, const Element& b) { return a.center().x < b.center().x; });
    return best;
}

std::optional<Element> onwardButton(const SimulatorTree& tree) {
    if (!tabBar(tree).empty()) return std::nullopt;
    const std::vector<Element> candidates = buttonsTappableLabelled(tree);
    for (std::string_view word : onward)
        for (const Element& c : candidates)
            if (blankTrimmed(lowered(*c.label)) == word) return c;
    static constexpr std::array<std::string_view, 5> prefixes = {"close and continue", "continue with",
                                                                 "continue without", "no thanks", "skip for now"};
    for (const Element& c : candidates) {
        const std::string low = lowered(*c.label);
        for (std::string_view p : prefixes)
            if (startsWith(low, p) && isSafe(low)) return c;
    }
    return std::nullopt;
}

std::optional<Element> allowButton(const SimulatorTree& tree) {
    if (storeSheet(tree)) return std::nullopt;
    const std::vector<Element> candidates = buttonsTappableLabelled(tree);
    static constexpr std::array<std::string_view, 5> words = {"allow while using app", "allow", "allow once", "ok",
                                                              "continue"};
    for (std::string_view word : words)
        for (const Element& c : candidates)
            if (blankTrimmed(lowered(*c.label)) == word) return c;
    return std::nullopt;
}

std::optional<Element> mainButton(const SimulatorTree& tree, const std::set<std::string>& tried) {
    const std::set<std::string> tabs = tabLabels(tree);
    std::optional<Element> best;
    double bestScore = 0;
    for (const Element& e : tree.elements) {
        if (!isPlainButton(e) || !e.label) continue;
        const std::string t = blankTrimmed(*e.label);
        if (t.empty() || tabs.contains(t) || tried.contains(t) || !isSafe(t)) continue;
        if (!buttonsClearOfEdges(e) || buttonsIsFurniture(lowered(t)) || wordCount(t) > 6) continue;
        const double score =
            e.center().y + 40 * e.frame.width * e.frame.height + (e.frame.width > 0.5 ? 10 : 0);
        if (!best || score > bestScore) {
            best = e;
            bestScore = score;
        }
    }
    return best;
}

std::optional<Element> choice(const SimulatorTree& tree) {
    const std::set<std::string> tabs = tabLabels(tree);
    std::vector<Element> candidates;
    for (const Element& e : tree.elements)
        if (isPlainButton(e) && e.label && !e.label->empty() && !tabs.contains(*e.label) && isSafe(*e.label) &&
            buttonsClearOfEdges(e))
            candidates.push_back(e);
    for (const Element& s : candidates) {
        if (!s.isSelected()) continue;
        std::vector<Element> row, column;
        for (const Element& o : candidates) {
            if (std::fabs(o.center().y - s.center().y) < 0.01 && std::fabs(o.frame.height - s.frame.height) < 0.01 &&
                std::fabs(o.frame.width - s.frame.width) < 0.05)
                row.push_back(o);
            if (std::fabs(o.frame.x - s.frame.x) < 0.01 && std::fabs(o.frame.height - s.frame.height) < 0.015 &&
                std::fabs(o.frame.width - s.frame.width) < 0.02)
                column.push_back(o);
        }
        std::stable_sort(row.begin(), row.end(), [](const Element& a, const Element& b) { return a.frame.x < b.frame.x; });
        std::stable_sort(column.begin(), column.end(),
                         [](const Element& a, const Element& b) { return a.frame.y < b.frame.y; });
        if (auto next = buttonsNextInGroup(row, s)) return next;
        if (auto next = buttonsNextInGroup(column, s)) return next;
    }
    return std::nullopt;
}

}  // namespace ostrel::TakePlanner
