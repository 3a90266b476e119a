#pragma once
// What adding devices and a face cam learn of a media file beyond the clip
// check: its pixel size and whether it has sound. Calls block: the model
// makes them on a worker, so an implementation must not touch the interface.
#include <filesystem>
#include <optional>
#include <utility>

namespace nimbalo {

class DeviceMedia {
public:
    using Size = std::pair<double, double>;  // width, height in pixels as shown
    virtual ~DeviceMedia() = default;
    // None when the media cannot be opened or measured.
    virtual std::optional<Size> pixelSize(const std::filesystem::path& file, double stillSeconds) = 0;
    // None when the file's tracks cannot be read.
    virtual std::optional<bool> hasSound(const std::filesystem::path& file) = 0;

    // The one that reads the files.
    static DeviceMedia& files();
};

}  // namespace nimbalo
