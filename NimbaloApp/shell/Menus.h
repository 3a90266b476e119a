#pragma once
// The menu bar as a tree of MenuSpec, built by plain functions from the
// active project and the application's state each time it is built: every
// item with its title, key equivalent, enabled rule and action. Reading an
// observed value here is what makes the bar follow it (MenuTracker.h).
// Menus, in order: the application's own (About, updates, Settings, Quit),
// File, Edit, Insert, Playback, View, Window and Help.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/kit/CommandItems.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/kit/MenuSpec.h"

namespace nimbalo::Menus {

MenuState state(const MenuInputs& in);

// The whole bar: one menu per entry of its submenu.
MenuSpec menuBar(const MenuInputs& in);

MenuSpec applicationMenu(const MenuInputs& in);
MenuSpec fileMenu(const MenuInputs& in, const MenuState& s);
MenuSpec editMenu(const MenuInputs& in, const MenuState& s);
MenuSpec insertMenu(const MenuInputs& in, const MenuState& s);
MenuSpec playbackMenu(const MenuInputs& in, const MenuState& s);
MenuSpec viewMenu(const MenuInputs& in, const MenuState& s);
MenuSpec windowMenu(const MenuInputs& in);
MenuSpec helpMenu(const MenuInputs& in, const MenuState& s);

// The File menu's recording item for the active window; none when the
// application runs sandboxed or there is no active project.
std::optional<MenuSpec> recordingItem(const MenuInputs& in, const MenuState& s);

// Whether the item with this id is one of the menus' own, not a command of
// the window's catalogue; its submenu is the menus' own too.
bool isOwnItem(const std::string& id);

// The settings the menus read, so a change of one rebuilds them.
const std::vector<std::string>& settingsRead();

// The support and privacy pages under the maker's site.
std::string supportAddress(const MenuInputs& in);
std::string privacyAddress(const MenuInputs& in);

// The maker's site unless the build names another (TREVANTA_SITE_ADDRESS).
std::string defaultSiteAddress();

// The tree as text, one line per item, indented by level, with Qt's text of
// each shortcut and the item's state: how tests and logs look at a menu.
std::string dump(const MenuSpec& menu);

}  // namespace nimbalo::Menus
