#pragma once
// The text animation picker's menu: "None", then every animation under its
// group's title, in the groups' own order (not the cases').
#include <string>
#include <vector>

#include "OstrelKit/records/InterfaceTypes.h"

namespace nimbalo::TextAnimMenu {

// A section title (no animation) or an entry.
struct Line {
    std::string text;
    bool heading = false;
    ostrel::TextAnim anim = ostrel::TextAnim::none;
    bool operator==(const Line&) const = default;
};

std::vector<Line> lines();

}  // namespace nimbalo::TextAnimMenu
