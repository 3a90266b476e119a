// Finding a named element again, the headline for the video and whether two
// screens show the same things.
#include <set>

#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/simulator/TakePlanner.h"

namespace ostrel::TakePlanner {

using namespace detail;

namespace {

// The take protocol's name of an element: label, else id, trimmed.
std::optional<std::string> findName(const Element& e) {
    for (const auto* text : {&e.label, &e.id}) {
        if (!*text) continue;
        std::string t = TextUnits::trimmed(**text);
        if (!t.empty()) return t;
    }
    return std::nullopt;
}

std::set<std::string> findLabels(const SimulatorTree& tree) {
    std::set<std::string> out;
    for (const Element& e : tree.elements)
        if (e.label) out.insert(*e.label);
    return out;
}

}  // namespace

std::optional<Element> find(std::string_view text, int nth, const SimulatorTree& tree) {
    std::vector<const Element*> matches;
    for (const Element& e : tree.elements) {
        const auto name = findName(e);
        if ((e.label && *e.label == text) || (name && *name == text)) matches.push_back(&e);
    }
    if (!matches.empty()) {
        const bool inRange = nth >= 0 && size_t(nth) < matches.size();
        return *matches[inRange ? size_t(nth) : 0];
    }
    for (const Element& e : tree.elements)
        if (e.label && startsWith(*e.label, text)) return e;
    return std::nullopt;
}

std::optional<std::string> headline(const SimulatorTree& tree) {
    for (const Element& e : tree.elements) {
        if (!e.isHeader() || e.frame.y <= 0.08 || !e.label) continue;
        const size_t words = wordCount(*e.label);
        if (words >= 2 && words <= 7 && TextUnits::characterCount(*e.label) <= 48) return *e.label;
    }
    return std::nullopt;
}

bool same(const SimulatorTree& a, const SimulatorTree& b) {
    const std::set<std::string> la = findLabels(a), lb = findLabels(b);
    if (la.empty() && lb.empty()) return true;
    size_t both = 0;
    for (const std::string& l : la)
        if (lb.contains(l)) ++both;
    const size_t either = la.size() + lb.size() - both;
    return double(both) / double(std::max<size_t>(either, 1)) > 0.7;
}

}  // namespace ostrel::TakePlanner
