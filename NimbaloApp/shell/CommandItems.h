#pragma once
// Context menus' items of the catalogue's commands, on the window the menu
// was opened in. A command that acts on the thing the menu was opened on (a
// clip's speed or slip, an audio clip's lane or removal) is given it in the
// call; the menus' toggles and pickers of one item's looks stay their own.
#include <string>

#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/MenuSpec.h"

namespace nimbalo {

struct Features;

namespace Menus {

// The command's item: its title (`title` when given), shortcut, help, enabled
// rule and action on `window` with `call`'s arguments; `window` must outlive it.
MenuSpec commandItem(Features& window, CommandId id, std::string menuId, std::string title = {}, CommandCall call = {});

}  // namespace Menus

}  // namespace nimbalo
