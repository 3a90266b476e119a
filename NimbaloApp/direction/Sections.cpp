#include "NimbaloApp/direction/Sections.h"

namespace nimbalo::Sections {

std::optional<Candidates> candidates(const ScreenActivity& scroll, const ostrel::EditList& edits) {
    Candidates out;
    for (int k = 0; k < 7; ++k) {
        const double source = scroll.end + 0.2 - 0.3 * k;
        if (!(source > scroll.start + 0.3)) continue;
        const auto t = edits.editedTime(source);
        if (!t) return std::nullopt;
        out.sources.push_back(source);
        out.times.push_back(*t);
    }
    if (out.sources.empty()) return std::nullopt;
    return out;
}

std::optional<double> settled(const std::vector<double>& sources,
                              const std::vector<std::optional<ostrel::Review::DetailMap>>& maps) {
    if (maps.empty() || sources.empty() || !maps.front()) return std::nullopt;
    double at = sources.front();
    for (size_t k = 1; k < maps.size() && k < sources.size(); ++k) {
        if (!maps[k] || !maps[k]->matches(*maps.front())) break;
        at = sources[k];
    }
    return at;
}

}  // namespace nimbalo::Sections
