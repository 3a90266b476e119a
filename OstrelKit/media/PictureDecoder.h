#pragma once
// The decoding behind MediaInput::loadImage: FFmpeg for PNG, JPEG, WebP,
// TIFF, GIF and BMP; libheif for HEIC, HEIF and AVIF, which this FFmpeg
// cannot read (or reads without its rotation). Both end as upright BGRA.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel::PictureDecoder {

// A stored orientation in the numbering picture files use: 1 upright, 2
// mirrored left to right, 3 upside down, 4 mirrored top to bottom, 5
// mirrored across the main diagonal, 6 to be turned a quarter clockwise, 7
// mirrored across the other diagonal, 8 to be turned a quarter
// counter-clockwise. Anything else counts as 1.
using Orientation = int;

// The orientation a display matrix stands for (its nearest of the eight).
Orientation orientationOf(const DisplayMatrix& matrix);

// The picture shown as its orientation asks. The same frame comes back for 1.
std::shared_ptr<const VideoFrame> oriented(std::shared_ptr<const VideoFrame> frame, Orientation orientation);

// Whether the file's content is an HEIF-family picture (HEIC, HEIF, AVIF).
bool isHeif(const std::filesystem::path& file);

// Pictures of more pixels than this (a quarter of a gigabyte as BGRA) are
// refused from the size the file announces, before anything is decoded.
inline constexpr int64_t kMaxPicturePixels = int64_t{8192} * 8192;

// Decodes any picture file, upright. Errors as MediaInput::loadImage.
Result<std::shared_ptr<const VideoFrame>, ExportError> decode(const std::filesystem::path& file);

// The picture upright and shrunk to fit within maxSide x maxSide, keeping its
// shape (never enlarged): for callers that need only a small picture. A large
// JPEG is decoded at a half, a quarter or an eighth of its size when that is
// still at least maxSide on its longer side.
Result<std::shared_ptr<const VideoFrame>, ExportError> decode(const std::filesystem::path& file, int maxSide);

}  // namespace ostrel::PictureDecoder
