#pragma once
// Pictures saved where a user keeps files: encoded whole in memory, then
// written beside the old file, flushed and renamed over it (SafeFs), so an
// interrupted save leaves the old picture or the new one, never a part.
#include <QImage>

#include <filesystem>

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/SafeFs.h"

namespace ostrel::PictureFile {

// `image` as `format` ("PNG", "JPEG") at `quality` (-1: the format's
// default) in `file`; the sentence of what went wrong when it cannot be.
Status<SafeFs::Error> save(const QImage& image, const std::filesystem::path& file, const char* format = "PNG",
                           int quality = -1);

}  // namespace ostrel::PictureFile
