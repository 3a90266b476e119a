#pragma once
// The header tools' fixed lists and words: the timeline tool modes with
// their symbols and help, the clip speeds and freeze lengths offered, the
// selection count, and a switch's tooltip and value.
#include <array>
#include <string>

#include "NimbaloApp/model/ModelTypes.h"

namespace nimbalo::tools {

struct ToolMode {
    TimelineTool tool;
    const char* symbol;
    const char* help;
};

constexpr std::array<ToolMode, 3> kToolModes{{
    {TimelineTool::select, "cursorarrow", "Select (V): click to select, drag to move clips"},
    {TimelineTool::blade, "scissors.badge.ellipsis", "Blade (B): click a clip to cut it there"},
    {TimelineTool::slip, "arrow.left.and.right.square", "Slip (Y): drag a clip to slide its footage under it"},
}};
constexpr std::array<double, 6> kClipSpeeds{0.25, 0.5, 1, 1.5, 2, 4};
constexpr std::array<double, 4> kFreezeLengths{1, 2, 3, 5};

// The help up to its first ":" (all of it without one): "Select (V)".
std::string spokenName(const std::string& help);
// "%g×" of a clip speed; "Hold %g s" of a freeze length.
std::string clipSpeedText(double speed);
std::string freezeText(double seconds);
// "3 selected" for two or more, else nothing.
std::string selectedCount(size_t count);
// A mode switch's tooltip (" · On"/" · Off" after its help) and value.
std::string switchTooltip(const std::string& help, bool on);
std::string switchValue(bool on);

}  // namespace nimbalo::tools
