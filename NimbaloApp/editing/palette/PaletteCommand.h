#pragma once
// One action of the command palette and the window's whole list of them,
// built from the model's state on every read: titles, presence and enabled
// flags follow the window as it is now. The palette and scripted runs read
// the list; nothing is cached. Interface thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {

struct Features;

struct PaletteCommand {
    std::string title;
    std::string group;
    std::string symbol;    // a system symbol name, drawn through the icon map
    std::string shortcut;  // as the window writes keys ("Ctrl+B"), shown and never bound; empty for none
    bool enabled = false;
    std::function<void()> run;  // holds the window: lives no longer than it
    // The catalogue's command the row runs. None for the palette's own rows,
    // which are these alone: the families (poses, layouts, shapes, motions,
    // looks, each row a choice of its own), the device group's link, the
    // inspector's row (the menu's command, enabled only in the edit mode)
    // and "Open Recording…" (opens in this window, not in a new one).
    std::optional<CommandId> command = std::nullopt;
    std::string words = {};  // searched beside the title and the group

    // The group, "/" and the title: one row's identity in the list.
    std::string id() const { return group + "/" + title; }
};

// What later parts of the editor do for the list; an unset entry leaves its
// row in place doing nothing after its own first steps.
struct PaletteHooks {
    // None: the window's own polish.
    std::function<void(Features&)> polishWholeVideo;
};

// Every row, in the palette's order.
std::vector<PaletteCommand> paletteCommands(Features& window, const PaletteHooks& hooks = {});

}  // namespace nimbalo
