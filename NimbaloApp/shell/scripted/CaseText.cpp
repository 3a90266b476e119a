#include "NimbaloApp/shell/scripted/CaseText.h"

#include <cctype>

namespace nimbalo::ShotScript {

std::string camelFromKebab(std::string_view name) {
    std::string out;
    bool upper = false;
    for (const char c : name) {
        if (c == '-') {
            upper = true;
            continue;
        }
        out.push_back(upper ? char(std::toupper(static_cast<unsigned char>(c))) : c);
        upper = false;
    }
    return out;
}

}  // namespace nimbalo::ShotScript
