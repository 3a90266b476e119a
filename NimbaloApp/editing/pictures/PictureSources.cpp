#include "NimbaloApp/editing/pictures/PictureSources.h"

#include "NimbaloApp/model/Template.h"

namespace nimbalo {

std::vector<LookPicture> lookPictures(const std::vector<Look>& saved) {
    std::vector<LookPicture> out;
    auto add = [&out](const Look& look) { out.push_back({look.name, look.userID, look.colors, look.adjust}); };
    for (const Look& look : saved) add(look);
    for (const Look& look : Look::all()) add(look);
    return out;
}

std::vector<TemplatePicture> templatePictures() {
    std::vector<TemplatePicture> out;
    for (const Template& t : Template::all()) {
        const auto look = t.builtInLook(Look::all());
        TemplatePicture picture{t.name, t.aspect, t.choreography, look ? look->colors : std::nullopt, {}};
        picture.style = [t](const ostrel::Style& base, ostrel::OutputAspect aspect, bool wide) {
            return t.style(base, aspect, wide, Look::all());
        };
        out.push_back(std::move(picture));
    }
    return out;
}

}  // namespace nimbalo
