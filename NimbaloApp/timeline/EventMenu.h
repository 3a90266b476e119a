#pragma once
// The context menu of one bar of the event row, as a menu tree: Copy and
// Duplicate (for the kinds the timeline clipboard handles), one delete for
// two or more items, a divider, then the bar's own kind's entries. The
// entries that change the project record what was pending as its own step
// first. Delete entries have ids beginning "event.delete" (destructive).
#include <functional>
#include <vector>

#include "NimbaloApp/kit/MenuSpec.h"
#include "NimbaloApp/timeline/EventRows.h"

namespace nimbalo {

struct Features;

// Title style copy and paste, which the style presets will provide; unset:
// the entries do nothing.
struct EventMenuPorts {
    std::function<void(Features&)> copyStyle;
    std::function<void(Features&, bool toAllTitles)> pasteStyle;
};

namespace EventMenu {

// The menu of `event`'s bar in the model's current state.
std::vector<MenuSpec> menu(Features& features, const TimelineEvent& event, const EventMenuPorts& ports = {});
// How many items the menu speaks for: the whole selection when the bar is
// selected, else the bar's own items.
size_t itemCount(const AppModel& model, const TimelineEvent& event);

}  // namespace EventMenu

}  // namespace nimbalo
