#include "NimbaloApp/editing/styles/AccentCache.h"

namespace nimbalo {

AccentCache& AccentCache::shared() {
    static AccentCache cache;
    return cache;
}

std::optional<std::optional<ostrel::Rgb>> AccentCache::find(const std::filesystem::path& recording) const {
    const auto it = colours_.find(recording);
    if (it == colours_.end()) return std::nullopt;
    return it->second;
}

void AccentCache::store(const std::filesystem::path& recording, std::optional<ostrel::Rgb> accent) {
    colours_[recording] = accent;
}

}  // namespace nimbalo
