#pragma once
// Answers pixel sizes and sound from tables the test fills; a file it does
// not list has no readable size and no readable tracks.
#include <filesystem>
#include <map>
#include <optional>

#include "NimbaloApp/editing/multidevice/DeviceMedia.h"

namespace fakes {

class FakeDeviceMedia final : public nimbalo::DeviceMedia {
public:
    std::map<std::filesystem::path, Size> sizes;
    std::map<std::filesystem::path, bool> sound;

    std::optional<Size> pixelSize(const std::filesystem::path& file, double) override {
        const auto it = sizes.find(file);
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
    std::optional<bool> hasSound(const std::filesystem::path& file) override {
        const auto it = sound.find(file);
        if (it == sound.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace fakes
