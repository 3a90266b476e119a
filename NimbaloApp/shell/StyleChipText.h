#pragma once
// What the chip over the canvas's corner says in the edit mode: the
// photographic scene, or the motion and the look the project shows.
#include <string>
#include <vector>

#include "NimbaloApp/model/Look.h"

namespace nimbalo {

struct Features;

struct ChipText {
    std::string text;
    std::string symbol;  // "photo" for a scene, else "paintpalette"
    bool operator==(const ChipText&) const = default;
};

// "Change the motion or look (⌘1)": the style mode's shortcut.
std::string styleChipHelp();

// The name of the first of `looks` the project shows, else "Custom look".
std::string currentLookName(const Features& window, const std::vector<Look>& looks);
// Over the window's built-in looks.
ChipText styleChipText(const Features& window);

}  // namespace nimbalo
