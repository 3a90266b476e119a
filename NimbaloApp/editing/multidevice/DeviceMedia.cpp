#include "NimbaloApp/editing/multidevice/DeviceMedia.h"

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/MovieFacts.h"

namespace nimbalo {

namespace {

class FileDeviceMedia final : public DeviceMedia {
public:
    std::optional<Size> pixelSize(const std::filesystem::path& file, double stillSeconds) override {
        const auto media = ostrel::MediaInput::load(file, stillSeconds);
        if (!media.ok()) return std::nullopt;
        const auto size = media->pixelSize();
        if (!(size.width > 0 && size.height > 0)) return std::nullopt;
        return Size{size.width, size.height};
    }
    std::optional<bool> hasSound(const std::filesystem::path& file) override {
        const auto facts = ostrel::MovieFacts::load(file);
        if (!facts.ok()) return std::nullopt;
        return facts->hasSound;
    }
};

}  // namespace

DeviceMedia& DeviceMedia::files() {
    static FileDeviceMedia media;
    return media;
}

}  // namespace nimbalo
