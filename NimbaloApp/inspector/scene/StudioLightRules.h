#pragma once
// The rules of the Studio Light section over the window's model: the six
// lights and their tile texts, which tile is marked (none while a lighting
// picture is in use), what a tile writes (the picture dropped first, then
// the light), the hover preview under the tile's help, the lighting
// picture's drop, choice, removal and "Use as Background".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/StyleEnums.h"

namespace nimbalo {

struct Features;

namespace StudioLightRules {

struct LightRow {
    ostrel::Studio studio;
    const char* title;
    const char* help;  // also the hover preview's name
};
// In tile order, `soft` first.
const std::vector<LightRow>& lights();
const LightRow& light(ostrel::Studio studio);

// A picture by its file kind, or an ".hdr" in any case (not in the MIME
// database); a file without an extension is refused.
bool acceptsPicture(const std::filesystem::path& file);

}  // namespace StudioLightRules

class StudioLightSectionRules {
public:
    explicit StudioLightSectionRules(Features& window);

    std::optional<ostrel::Studio> selected() const;
    void choose(ostrel::Studio studio);
    void hover(const std::optional<ostrel::Studio>& studio);

    const std::optional<std::filesystem::path>& picture() const;
    // True when the file was taken as the lighting picture.
    bool drop(const std::filesystem::path& file);
    void choosePicture();
    void removePicture();
    // The picture also behind the device, as the background picture.
    void useAsBackground();

private:
    Features& window_;
};

}  // namespace nimbalo
