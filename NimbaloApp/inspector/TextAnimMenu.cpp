#include "NimbaloApp/inspector/TextAnimMenu.h"

#include "OstrelKit/timeline/TextAnimCatalogue.h"

namespace nimbalo::TextAnimMenu {

std::vector<Line> lines() {
    std::vector<Line> out{{"None", false, ostrel::TextAnim::none}};
    for (const auto& group : ostrel::TextAnims::groups()) {
        out.push_back({std::string(group.name), true, ostrel::TextAnim::none});
        for (const auto& member : group.members) out.push_back({std::string(member.title), false, member.anim});
    }
    return out;
}

}  // namespace nimbalo::TextAnimMenu
