#pragma once
// What an export produces: its resolution class, frame shape, movie codec and
// file kind. The raw values are the names under which the choices are stored,
// kept in settings and exchanged with agents ("16:9", never "landscape").
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "OstrelKit/records/RawEnum.h"

namespace ostrel {

enum class OutputPreset : uint8_t { uhd4k, hd1080 };

enum class OutputAspect : uint8_t { landscape, portrait, social, square, appStore886, appStore1080 };

enum class OutputCodec : uint8_t { hevc, h264, prores4444 };

enum class OutputKind : uint8_t { mp4, gif, png };

struct PixelSize {
    int64_t width = 0;
    int64_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The short side of every 16:9, 9:16, 4:5 and 1:1 frame at a preset.
int64_t shortSide(OutputPreset preset);

// Output pixel size of a shape at a preset; the App Store shapes keep their
// fixed size whatever the preset.
PixelSize size(OutputAspect aspect, OutputPreset preset);

// The two App Store preview shapes.
bool isAppStore(OutputAspect aspect);

// Allowed length of an App Store preview, in seconds (both ends included).
struct AppStorePreviewLengths {
    static constexpr double lower = 15;
    static constexpr double upper = 30;
    static constexpr bool contains(double seconds) { return seconds >= lower && seconds <= upper; }
};

// "mov" for ProRes 4444 (QuickTime keeps the transparent background), "mp4" otherwise.
std::string_view fileExtension(OutputCodec codec);

// The kind a file name's extension asks for, compared after lower-casing:
// mp4, m4v and mov give a movie, gif a GIF, png a PNG; anything else none.
std::optional<OutputKind> outputKind(const std::filesystem::path& file);

}  // namespace ostrel

OSTREL_RAW_ENUM(OutputPreset, {"4k", uhd4k}, {"1080p", hd1080});
OSTREL_RAW_ENUM(OutputAspect, {"16:9", landscape}, {"9:16", portrait}, {"4:5", social}, {"1:1", square},
                {"appstore-886x1920", appStore886}, {"appstore-1080x1920", appStore1080});
OSTREL_RAW_ENUM(OutputCodec, {"hevc", hevc}, {"h264", h264}, {"prores4444", prores4444});
OSTREL_RAW_ENUM(OutputKind, {"mp4", mp4}, {"gif", gif}, {"png", png});
