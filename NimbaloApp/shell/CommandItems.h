#pragma once
// Context menus' items of the catalogue's commands, on the window the menu
// was opened in. The items of a context menu that act on the one thing it
// was opened on (a clip, a row, an audio clip, a keyframe: its speed, its
// lane, its removal) are that menu's own; every other item is a command's.
#include <string>

#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/MenuSpec.h"

namespace nimbalo {

struct Features;

namespace Menus {

// The command's item: its title (`title` when given), shortcut, enabled rule
// and action on `window` with `call`'s arguments; `window` must outlive it.
MenuSpec commandItem(Features& window, CommandId id, std::string menuId, std::string title = {}, CommandCall call = {});

}  // namespace Menus

}  // namespace nimbalo
