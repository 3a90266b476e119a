#pragma once
// The application's one brand kit as every window edits it: kept with the
// presets and saved at each change, with the logos it keeps beside them, and
// put into a window's project as one undo step. Interface thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/model/PresetLibrary.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/BrandKit.h"

namespace ostrel {
class TitleMeasure;
}

namespace nimbalo {

class AppModel;
class AppWide;

class BrandKitEdits {
public:
    using Path = std::filesystem::path;

    struct Ports {
        AppWide* app = nullptr;  // none: the model's; neither: the empty kit, kept nowhere
        // Writes the whole library, answering what went wrong; none: PresetLibrary::save().
        std::function<std::optional<std::string>(const PresetLibrary&)> save;
        // The presets file, whose folder holds the kept logos; none: PresetLibrary::file().
        std::function<std::optional<Path>()> presetsFile;
        // Lays out titles whose typeface changes; none: the title renderer.
        const ostrel::TitleMeasure* measure = nullptr;
    };

    explicit BrandKitEdits(AppModel& model);
    BrandKitEdits(const BrandKitEdits&) = delete;
    BrandKitEdits& operator=(const BrandKitEdits&) = delete;

    Ports ports;

    // The stored kit, or the empty one.
    ostrel::BrandKit kit() const;
    // Stores and saves `kit`; an equal kit writes nothing.
    void setKit(const ostrel::BrandKit& kit);
    // The kit as a control edits it, hearing every window's changes.
    Binding<ostrel::BrandKit> binding();
    // A copy of the picture in the kept-logo folder; none when it can't be made.
    std::optional<Path> keepLogo(const Path& picture) const;
    // Asks for a logo and stores it in the kit (the chosen file itself when
    // no copy can be kept).
    void chooseLogo();

    // The window's parts a brand changes.
    ostrel::BrandedSettings branded() const;
    // Writes only the parts that differ, so unchanged ones reach nobody.
    void setBranded(const ostrel::BrandedSettings& settings);
    // The same as an agent asks it: refused, with nothing written, on a locked titles lane.
    EditStatus brandWith(const ostrel::BrandedSettings& settings);
    // Brands the window's project as one step named in the automatic steps;
    // the stored kit when none is given. Nothing for an empty kit or a locked
    // titles lane.
    void apply(std::optional<ostrel::BrandKit> kit = {});

private:
    AppModel& model_;

    AppWide* app() const;
    ostrel::Task<> chooseLogoTask(ostrel::CancelToken token);
};

// "logo-" + 8 characters + the picture's extension ("png" without one).
std::string keptLogoName(const std::filesystem::path& picture);

}  // namespace nimbalo
