#include "NimbaloApp/inspector/FontMenu.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace nimbalo {

FontMenu FontMenu::build(const std::string& family, const std::vector<std::string>& choices,
                         const std::vector<std::string>& installed) {
    FontMenu menu;
    menu.front = choices;
    if (std::find(menu.front.begin(), menu.front.end(), family) == menu.front.end())
        menu.front.insert(menu.front.begin(), family);
    for (const std::string& name : installed)
        if (!name.empty() && name.front() != '.') menu.allFonts.push_back(name);
    menu.selected = int(std::find(menu.front.begin(), menu.front.end(), family) - menu.front.begin());
    return menu;
}

std::vector<std::string> FontMenu::installedFamilies() {
    std::vector<std::string> out;
    for (const QString& family : QFontDatabase::families()) out.push_back(family.toStdString());
    return out;
}

bool FontMenuBuilds::needsBuild(const std::string& family) {
    if (builtFor_ && *builtFor_ == family) return false;
    builtFor_ = family;
    return true;
}

}  // namespace nimbalo
