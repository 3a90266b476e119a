// The few menu items that are not commands of a window (the catalogue's are
// the kit's, CommandItems.h).
#include <array>
#include <string_view>

#include "NimbaloApp/kit/MenuGroups.h"
#include "NimbaloApp/shell/Menus.h"

namespace nimbalo::Menus {

namespace {

// Menu items that are no window's commands, each with its whole submenu:
// the application's own, the lists of recent files and recording sources, the device
// handles' setting, the window list and the maker's pages.
constexpr std::array<std::string_view, 10> kOwnItems = {
    "app.",        "file.new", "file.open",    "file.recent",  "file.record",
    "file.close",  "window.",  "help.support", "help.privacy", "view.deviceHandles",
};

}  // namespace

bool isOwnItem(const std::string& id) { return inGroups(id, kOwnItems); }

}  // namespace nimbalo::Menus
