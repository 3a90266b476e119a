#pragma once
// A typographic role for a text title in one click: a preset sets weight,
// size, background and shadow together, and reads a title back to the first
// role it already has (the title page's "Text Presets" row, the list's tick).
#include <functional>
#include <string>
#include <vector>

#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

struct TitlePreset {
    std::string name;
    std::function<void(ostrel::Title&)> apply;
    std::function<bool(const ostrel::Title&)> matches;

    // The five roles; the order is the lookup's and the list's.
    static const std::vector<TitlePreset>& all();
    // The first role that accepts the title; none when no role does.
    static const TitlePreset* matching(const ostrel::Title& title);
    // The matched role's name, or "Custom".
    static std::string shownName(const ostrel::Title& title);
};

}  // namespace nimbalo
