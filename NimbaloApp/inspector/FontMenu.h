#pragma once
// What the font menu lists for a bound family: the title fonts first (the
// family itself ahead of them when it is not one of them, installed or not,
// compared letter case and all), then every installed family but the hidden
// ones (names beginning with ".") under "All Fonts". The menu is built anew
// only when the family changes.
#include <optional>
#include <string>
#include <vector>

namespace nimbalo {

struct FontMenu {
    std::vector<std::string> front;     // the entries above the separator
    std::vector<std::string> allFonts;  // the "All Fonts" submenu
    int selected = 0;                   // the family's entry in `front`

    bool operator==(const FontMenu&) const = default;

    static FontMenu build(const std::string& family, const std::vector<std::string>& choices,
                          const std::vector<std::string>& installed);
    // The installed families in the font database's order (needs the
    // application object).
    static std::vector<std::string> installedFamilies();
};

// The family the menu was last built for.
class FontMenuBuilds {
public:
    // True, and remembered, when `family` needs a new menu.
    bool needsBuild(const std::string& family);
    const std::optional<std::string>& builtFor() const { return builtFor_; }

private:
    std::optional<std::string> builtFor_;
};

}  // namespace nimbalo
