#pragma once
// The video row's context menus as menu trees: a clip's (transition into
// it, speed, slip, delete and its recording's commands), the whole
// recording's (split, markers, speed, freeze) and the still strip's length
// choices. Each entry calls the model when chosen; refusals are the model's.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/kit/MenuSpec.h"

namespace nimbalo {

struct Features;

namespace clipmenus {

// Clip `index` with its label ("Freeze", "2×" or none).
std::vector<MenuSpec> clipMenu(Features& f, int index, const std::optional<std::string>& label);

// What runs in place of the marker commands, when set.
struct MarkerHooks {
    std::function<void()> addRotationMarker;
    std::function<void()> addFoldMarker;
};
std::vector<MenuSpec> recordingMenu(Features& f, const MarkerHooks& hooks = {});

// "Shows for 5 s": the still's length rounded, halves away from zero.
std::string stillTitle(double seconds);
// One checkable entry per length choice, checked within 0.01 s of `seconds`.
std::vector<MenuSpec> stillLengthMenu(Features& f, double seconds);

}  // namespace clipmenus

}  // namespace nimbalo
