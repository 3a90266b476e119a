#pragma once
// Lists of menu items by id, as the menus' own items are kept.
#include <span>
#include <string>
#include <string_view>

namespace nimbalo {

// Whether the item id is one of `groups`: a group ending in "." takes every
// id it begins ("app."); any other, the id itself and those below it
// ("file.save" is "file.save.x", not "file.saveAs").
inline bool inGroups(const std::string& id, std::span<const std::string_view> groups) {
    for (std::string_view group : groups) {
        if (!id.starts_with(group)) continue;
        if (group.ends_with('.') || id.size() == group.size() || id[group.size()] == '.') return true;
    }
    return false;
}

}  // namespace nimbalo
