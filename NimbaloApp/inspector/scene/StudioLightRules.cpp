#include "NimbaloApp/inspector/scene/StudioLightRules.h"

#include <algorithm>
#include <cctype>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/FileTypes.h"

namespace nimbalo {

namespace StudioLightRules {

const std::vector<LightRow>& lights() {
    using L = ostrel::Studio;
    static const std::vector<LightRow> rows{
        {L::soft, "Soft", "Soft"},       {L::strips, "Strips", "Strip lights"}, {L::ring, "Ring", "Ring"},
        {L::rim, "Rim", "Rim (dark)"}, {L::bright, "Bright", "Bright"},       {L::halo, "Halo", "Halo (dark)"},
    };
    return rows;
}

const LightRow& light(ostrel::Studio studio) {
    for (const auto& row : lights())
        if (row.studio == studio) return row;
    return lights().front();
}

bool acceptsPicture(const std::filesystem::path& file) {
    if (ostrel::FileTypes::isPicture(file)) return true;
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".hdr";
}

}  // namespace StudioLightRules

StudioLightSectionRules::StudioLightSectionRules(Features& window) : window_(window) {}

std::optional<ostrel::Studio> StudioLightSectionRules::selected() const {
    if (window_.model.environmentImage()) return std::nullopt;
    return window_.model.style().studio;
}

void StudioLightSectionRules::choose(ostrel::Studio studio) { SceneEdits::chooseStudioLight(window_.model, studio); }

void StudioLightSectionRules::hover(const std::optional<ostrel::Studio>& studio) {
    if (!studio) {
        window_.hover.previewStyle(std::nullopt);
        return;
    }
    auto s = window_.model.style();
    s.studio = *studio;
    window_.hover.previewStyle(s, std::string(StudioLightRules::light(*studio).help));
}

const std::optional<std::filesystem::path>& StudioLightSectionRules::picture() const {
    return window_.model.environmentImage();
}

bool StudioLightSectionRules::drop(const std::filesystem::path& file) {
    if (!StudioLightRules::acceptsPicture(file)) return false;
    SceneEdits::setLightingPicture(window_.model, file);
    return true;
}

void StudioLightSectionRules::choosePicture() { window_.loading.chooseEnvironmentImage(); }

void StudioLightSectionRules::removePicture() { SceneEdits::setLightingPicture(window_.model, std::nullopt); }

void StudioLightSectionRules::useAsBackground() { SceneEdits::useLightingPictureAsBackground(window_.model); }

}  // namespace nimbalo
