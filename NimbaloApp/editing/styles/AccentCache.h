#pragma once
// The accent colour picked from each recording, kept for the life of the
// application: picking reads every pixel of a poster, and the answer for a
// file never changes. A stored "no accent" counts as known. Interface thread only.
#include <filesystem>
#include <map>
#include <optional>

#include "OstrelBindings/Rgb.h"

namespace nimbalo {

class AccentCache {
public:
    static AccentCache& shared();

    // The outer none: not worked out yet.
    std::optional<std::optional<ostrel::Rgb>> find(const std::filesystem::path& recording) const;
    void store(const std::filesystem::path& recording, std::optional<ostrel::Rgb> accent);
    size_t size() const { return colours_.size(); }

private:
    std::map<std::filesystem::path, std::optional<ostrel::Rgb>> colours_;
};

}  // namespace nimbalo
