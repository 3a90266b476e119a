#pragma once
// The picture that lights and reflects the scene, shared by the preview and
// the exporter. Decoded pictures are kept in one bounded process-wide cache
// keyed by file and modification time, so a picture changed on disk is read
// again and switching back and forth reuses the decoded bytes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"

namespace ostrel::EnvironmentPicture {

struct Decoded {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // four bytes a pixel, rows top to bottom; the fourth byte is unused
};

inline constexpr int kMaxSide = 2048;  // pictures are reduced to this on the long side
inline constexpr size_t kCacheEntries = 8;

// Gives the renderer its environment: none removes the picture; a ".hdr"
// file (any letter case) goes to the engine's own reader, and when that
// fails it is decoded like any picture. A picture that cannot be decoded
// leaves the renderer's environment as it was. Never throws.
void apply(const std::optional<std::filesystem::path>& file, FrameRendererProtocol& renderer);

// Whether the engine's own reader is tried first: a ".hdr" file, any letter case.
bool isRadiance(const std::filesystem::path& file);
// Hands a radiance file to the engine's reader (it reads the file on the
// calling thread); false when the engine cannot read it. Never throws.
bool applyRadiance(const std::filesystem::path& file, FrameRendererProtocol& renderer);
// Gives the renderer a decoded picture. Never throws.
void applyPicture(const Decoded& picture, FrameRendererProtocol& renderer);

// The decoded picture, from the cache when the file has not changed; null
// when it cannot be read. Any thread.
std::shared_ptr<const Decoded> decode(const std::filesystem::path& file);

// How many pictures the cache holds now.
size_t cachedCount();

}  // namespace ostrel::EnvironmentPicture
