#pragma once
// The picture side of titles: which files a picture title takes, a picture
// file's shape, and a picture title drawn for a frame with its drop shadow
// and, for square opaque pictures, rounded corners. Results are cached per
// file version (path and modification time), so an edited file is read
// again. Any thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/timeline/Title.h"

namespace ostrel::TitlePictures {

// The extensions offered when the user picks a picture, in this order:
// PNG, JPEG, HEIC, HEIF, TIFF, GIF, WebP, BMP.
const std::vector<std::string>& pictureTypes();

// Width over height of the picture as shown (orientation applied); none
// when the file is not a readable picture.
std::optional<double> pictureAspect(const std::filesystem::path& file);

// A picture title drawn for a frame: RGBA, premultiplied alpha, rows from
// the top, width x 4 bytes a row.
struct Drawn {
    std::shared_ptr<const std::vector<uint8_t>> data;
    int width = 0;
    int height = 0;
    float size = 0;  // the canvas's height (margins included) over the frame's height
};

// The title's picture drawn for a frame of frameWidth x frameHeight pixels;
// none when the frame has no area, the file is no readable picture, or the
// canvas would fall outside 1 to 16384 pixels on a side.
std::optional<Drawn> picturePixels(const Title& title, const std::filesystem::path& file, double frameWidth,
                                   double frameHeight);

// "<path>|<modification time in seconds>", the time as the shortest text
// that reads back as the same double ("0.0" when it cannot be read).
std::string version(const std::filesystem::path& file);

// Whether any corner of the picture (scaled to 16 x 16) has alpha below 200.
bool hasClearCorners(const VideoFrame& picture);

}  // namespace ostrel::TitlePictures
