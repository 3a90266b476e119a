#pragma once
// The window's commands as one table: what each is called, the shortcut shown
// for it, the keys the window itself takes for it, when it can run and what it
// does. The key handler, the menu bar, the command palette and the agent tools
// all read this table, so a command is declared once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/KeyTable.h"

namespace nimbalo {

struct Features;

enum class CommandId : uint8_t {
    togglePlay,
    endMode,   // end a canvas mode, else back to the select tool
    stepBack,  // one frame; with Shift held on the key, a second
    stepForward,
    markIn,         // trim start at the playhead
    markOut,        // trim end at the playhead
    backOneSecond,  // pause and go back one second
    pause,
    play,
    selectTool,
    bladeTool,  // blade, or back to select
    slipTool,   // slip, or back to select
    toggleSnapping,
    splitAtPlayhead,
    deleteClipAtPlayhead,
    cutInOutRange,  // the trimmed-out range leaves the cut
    freezeFrame,    // two seconds of the frame at the playhead
};

// The menu that lists a command; none for commands only keys reach.
enum class CommandMenu : uint8_t { none, playback };

// How a command was asked for. Shift held on the window's key widens the
// frame steps to a second; menus, the palette and agents run it plainly.
struct CommandCall {
    bool shift = false;
};

struct Command {
    CommandId id;
    std::string name;      // stable, for agents and anything stored
    std::string title;     // as users see it
    std::string shortcut;  // mac notation ("Space", "⌘B"), shown verbatim
    CommandMenu menu = CommandMenu::none;
    // The keys the window's own key handler takes for it. A command with a
    // shortcut and no keys here gets its shortcut from the menu bar instead.
    std::vector<KeyBinding> keys;
    std::function<bool(const Features&)> enabled;
    std::function<void(Features&, CommandCall)> run;
};

namespace Commands {

// Every command, in the order of CommandId.
const std::vector<Command>& all();
const Command& get(CommandId id);

struct KeyMatch {
    const Command* command = nullptr;
    const KeyBinding* binding = nullptr;
};
// The command a key gives, modifiers aside: key codes first, then the first
// typed character lower-cased. None for any other key.
std::optional<KeyMatch> forKey(const KeyPress& key);
std::optional<CommandId> command(const KeyPress& key);

// True when the key was a command of this window and was carried out. A key
// is taken only when nothing else should get it (a text field, a sheet, the
// palette, a menu shortcut).
bool handleKey(Features& window, const KeyPress& key, const KeyFocus& focus);

}  // namespace Commands

}  // namespace nimbalo
