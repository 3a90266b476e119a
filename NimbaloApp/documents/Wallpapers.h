#pragma once
// The built-in background pictures: their names, their files among the
// application's resources, small thumbnails for the picker, a stable copy in
// the user's data folder for a project to point at, and the way back from a
// background picture to its wallpaper name. Interface thread only; nothing
// here shows a message.
#include <QImage>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbalo {

class Wallpapers {
public:
    // The picker's order.
    static constexpr std::array<const char*, 12> names = {"Aurora",   "Bloom", "Lagoon", "Dusk",   "Midnight", "Graphite",
                                                          "Ruby",     "Forest", "Citrus", "Sand",  "Sky",      "Pastel"};
    static constexpr int thumbSide = 160;

    // Over the application's resources and data folder; its thumbnails are
    // kept for the run.
    static Wallpapers& shared();
    // `resources`: the application's resources folder (pictures in its
    // "Wallpapers" folder); `support`: the data folder that receives copies
    // in "Wallpapers".
    Wallpapers(std::optional<std::filesystem::path> resources, std::optional<std::filesystem::path> support);

    // The names whose picture the resources hold, in the picker's order.
    std::vector<std::string> available() const;
    std::optional<std::filesystem::path> bundled(const std::string& name) const;
    // The picture to use as a background: the copy in the data folder, made
    // on first need, else the resource file; none when the resources lack it.
    std::optional<std::filesystem::path> installed(const std::string& name) const;
    // At most `thumbSide` pixels on the longer side, made once per name.
    std::optional<QImage> thumbnail(const std::string& name);
    // The wallpaper name of a background picture, or none.
    std::optional<std::string> name(const std::optional<std::filesystem::path>& file) const;

    // Pictures decoded for thumbnails so far.
    int decodes() const { return decodes_; }

private:
    std::optional<std::filesystem::path> resources_;
    std::optional<std::filesystem::path> support_;
    std::map<std::string, QImage> thumbs_;
    int decodes_ = 0;

    std::optional<std::filesystem::path> copiesFolder() const;
};

}  // namespace nimbalo
