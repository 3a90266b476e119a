#pragma once
// Reading the media a project shows. For now: pictures.
#include <filesystem>
#include <memory>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/export/ExportStats.h"

namespace ostrel {

struct MediaInput {
    // Whether the file's name extension names a picture type (PNG, JPEG,
    // HEIC, camera raw ...), in any letter case. An unknown extension is not.
    static bool isImage(const std::filesystem::path& file);

    // A picture file decoded whole, with its stored orientation applied.
    // Fails with `reader`: "cannot open <name>" when the file cannot be
    // opened as a picture, "cannot decode <name>" when it cannot be decoded
    // or is larger than av::kMaxPictureSide on a side.
    static Result<std::shared_ptr<const VideoFrame>, ExportError> loadImage(
        const std::filesystem::path& file);
};

}  // namespace ostrel
