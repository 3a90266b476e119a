#pragma once
// The words of a clip's chip and cell, apart from their widgets: the length
// text, which of the chip's shrinking candidates fits, the chip's name, the
// cell's spoken label, and how each transition kind is shown.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/ScreenRecords.h"

namespace nimbalo::clipchip {

// "4.5s" under a minute, else the time ("1:15.00").
std::string lengthText(double seconds);

// One candidate capsule: the name (with its symbol) and whether the length shows.
struct Pill {
    std::optional<std::string> name;
    bool length = true;
    bool operator==(const Pill&) const = default;
};
// The candidates, widest first: name and length, the length alone, neither
// (the speed label alone, or nothing).
std::array<Pill, 3> candidates(const std::optional<std::string>& name);
// The first candidate whose width fits `room`; 3 when none does (nothing shows).
int fitting(const std::array<double, 3>& widths, double room);

// The chip's name for clip `index`: the recording it starts, else "Clip n"
// in a cut of several clips, else the first footage file's name without
// its extension.
std::optional<std::string> cellName(int index, const std::optional<std::string>& recording, bool split,
                                    const std::optional<std::filesystem::path>& firstFile);
// A file's name without its extension.
std::optional<std::string> fileTitle(const std::optional<std::filesystem::path>& file);
// "Clip 2, Take 3, 2×".
std::string spokenLabel(int index, const std::optional<std::string>& recording, const std::optional<std::string>& label);

struct TransitionLook {
    ostrel::TransitionKind kind;
    const char* title;
    const char* symbol;
};
// In the order the menu lists them.
const std::vector<TransitionLook>& transitionLooks();
const TransitionLook& lookOf(ostrel::TransitionKind kind);

}  // namespace nimbalo::clipchip
