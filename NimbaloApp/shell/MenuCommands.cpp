// The few menu items that are not commands of a window (the catalogue's are
// the kit's, CommandItems.h).
#include <array>
#include <string_view>

#include "NimbaloApp/kit/MenuGroups.h"
#include "NimbaloApp/shell/Menus.h"

namespace nimbalo::Menus {

namespace {

// Menu items that are no window's commands, each with its whole submenu:
// the application's own, the document's (they act on the file through the
// document), the lists of recent files and recording sources, the device
// handles' setting, the window list and the maker's pages.
constexpr std::array<std::string_view, 16> kOwnItems = {
    "app.",      "file.new",       "file.open",    "file.recent",        "file.record", "file.close",
    "file.save", "file.duplicate", "file.saveAs",  "file.rename",        "file.move",   "file.revert",
    "window.",   "help.support",   "help.privacy", "view.deviceHandles",
};

}  // namespace

bool isOwnItem(const std::string& id) { return inGroups(id, kOwnItems); }

}  // namespace nimbalo::Menus
