#include "NimbaloApp/documents/Wallpapers.h"

#include <QImageReader>
#include <QString>
#include <algorithm>

#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo {

namespace fs = std::filesystem;

namespace {

bool startsWithFolder(const std::string& path, const fs::path& folder) {
    // With the separator, so ".../Wallpapers2/Dusk.jpg" is not in ".../Wallpapers".
    std::string prefix = folder.string();
    if (prefix.empty()) return false;
    if (prefix.back() != '/') prefix += '/';
    return path.rfind(prefix, 0) == 0;
}

}  // namespace

Wallpapers& Wallpapers::shared() {
    static Wallpapers instance(ostrel::AppFolders::resources(), ostrel::AppFolders::applicationSupport());
    return instance;
}

Wallpapers::Wallpapers(std::optional<fs::path> resources, std::optional<fs::path> support)
    : resources_(std::move(resources)), support_(std::move(support)) {}

std::optional<fs::path> Wallpapers::copiesFolder() const {
    if (!support_) return std::nullopt;
    return *support_ / "Wallpapers";
}

std::vector<std::string> Wallpapers::available() const {
    std::vector<std::string> out;
    for (const char* n : names)
        if (bundled(n)) out.emplace_back(n);
    return out;
}

std::optional<fs::path> Wallpapers::bundled(const std::string& name) const {
    // A name becomes a file name: one plain component only.
    if (!resources_ || !ostrel::SafeFs::validName(name)) return std::nullopt;
    fs::path file = *resources_ / "Wallpapers" / (name + ".jpg");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::optional<fs::path> Wallpapers::installed(const std::string& name) const {
    if (!ostrel::SafeFs::validName(name)) return std::nullopt;
    const auto folder = copiesFolder();
    std::error_code ec;
    if (folder && fs::exists(*folder / (name + ".jpg"), ec)) return *folder / (name + ".jpg");
    const auto resource = bundled(name);
    if (!resource) return std::nullopt;
    if (!folder) return resource;
    fs::create_directories(*folder, ec);
    if (ec) return resource;
    const fs::path target = *folder / (name + ".jpg");
    // Copied beside and renamed, so a half copy is never taken for a wallpaper;
    // a linked resource gives the data it links to.
    const fs::path data = fs::canonical(*resource, ec);
    if (ec || !ostrel::SafeFs::copyFile(data, target)) return resource;
    return target;
}

std::optional<QImage> Wallpapers::thumbnail(const std::string& name) {
    if (const auto it = thumbs_.find(name); it != thumbs_.end()) return it->second;
    const auto file = bundled(name);
    if (!file) return std::nullopt;
    QImageReader reader(QString::fromStdString(file->string()));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    const int longer = std::max(size.width(), size.height());
    if (longer > thumbSide) {
        reader.setScaledSize(QSize(std::max(1, size.width() * thumbSide / longer),
                                   std::max(1, size.height() * thumbSide / longer)));
    }
    ++decodes_;
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    thumbs_.emplace(name, image);
    return image;
}

std::optional<std::string> Wallpapers::name(const std::optional<fs::path>& file) const {
    if (!file || file->extension() != ".jpg") return std::nullopt;
    const std::string candidate = file->stem().string();
    const std::string path = file->string();
    const auto folder = copiesFolder();
    const bool inside = (folder && startsWithFolder(path, *folder)) || (resources_ && startsWithFolder(path, *resources_));
    if (!inside) return std::nullopt;
    if (std::find(names.begin(), names.end(), candidate) == names.end()) return std::nullopt;
    return candidate;
}

}  // namespace nimbalo
