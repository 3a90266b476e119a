#pragma once
// The user's background choice turned into the engine's form (a background
// kind with a top and a bottom colour), and the small picture functions it
// shares with others: colour samples, palette and accent colours, hex
// colours, movie thumbnails. Pure functions; any thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OstrelBindings/BackgroundKind.h"
#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/JoinedAsset.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/project/BackgroundChoice.h"

namespace ostrel {

// "gradient", "solid", "image", "video", "auto", "blur" or "transparent".
std::string backgroundName(const BackgroundChoice& choice);
// The movie of a `video` choice; none for every other case.
std::optional<std::filesystem::path> backgroundVideoFile(const BackgroundChoice& choice);

struct ResolvedBackground {
    BackgroundKind kind;
    Rgb top;
    Rgb bottom;
    bool operator==(const ResolvedBackground&) const = default;
};

// A background picture that cannot be read.
struct BackgroundError {
    std::filesystem::path file;
    // "could not read background image <path>"
    std::string description() const { return "could not read background image " + file.string(); }
    bool operator==(const BackgroundError&) const = default;
};

// A picture as 8-bit RGBA with premultiplied alpha, rows from the top, no
// padding between rows.
struct RgbaPixels {
    std::vector<uint8_t> bytes;
    int width = 0;
    int height = 0;
    bool operator==(const RgbaPixels&) const = default;
};

// The picture shrunk so that its longer side is at most `maxEdge` (never
// enlarged; each side at least 1 pixel).
RgbaPixels rgbaPixels(const VideoFrame& picture, int maxEdge);

// The top and bottom colours of the automatic gradient of a picture.
std::pair<Rgb, Rgb> paletteColors(const VideoFrame& picture);

// The dominant vivid colour of a picture (sRGB components), or none when no
// vivid colour stands out.
std::optional<Rgb> accentColor(const VideoFrame& picture);

// "#RRGGBB" or "RRGGBB" (one leading "#" dropped); none for anything else.
std::optional<Rgb> rgbFromHex(std::string_view text);

namespace BackgroundResolver {

// The engine form of a choice; the poster (a frame of the recording) gives
// the colours of every case without its own. A picture that cannot be read
// is a BackgroundError.
Result<ResolvedBackground, BackgroundError> resolve(const BackgroundChoice& choice, const VideoFrame& poster);

// A still of the movie within 192 x 192, upright, taken at
// min(duration x 0.3, 1) seconds. The reader's errors are passed on.
Result<std::shared_ptr<const VideoFrame>, ExportError> thumbnail(const JoinedAsset& asset, double duration);

}  // namespace BackgroundResolver

}  // namespace ostrel
