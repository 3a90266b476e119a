#pragma once
// The exporter's picture writers: an endlessly looping animated GIF at a
// reduced frame rate and width, rendered again narrower until it fits its
// byte limit, and one PNG frame. Neither carries sound.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <QImage>

#include "OstrelBindings/Surface.h"
#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/MovieWriter.h"

namespace ostrel {

struct GifPlan {
    int64_t fps = 20;          // gifFPS held to 10...30
    int64_t baseWidth = 0;     // the 1080p size of the shape
    int64_t baseHeight = 0;
    int64_t firstWidth = 0;    // min(base width, gifWidth)
    bool operator==(const GifPlan&) const = default;
};
GifPlan gifPlan(const ExportOptions& options);
// Even height of a pass of width w: 2 x round(base height x w / base width / 2).
int64_t gifHeight(const GifPlan& plan, int64_t width);
// The next pass's width: 3/4 of it, truncated, made even, at least 320.
int64_t nextGifWidth(int64_t width);

// The 8 x 8 ordered-dither index matrix, rows by pixel row.
extern const std::array<std::array<uint8_t, 8>, 8> kBayer8;
// Adds (12 x m) / 64 - 6 to red, green and blue of every pixel of a 4-byte
// RGBx picture, m the matrix entry of its row and column; clamps to 0...255.
void orderedDither(uint8_t* pixels, int width, int height, int bytesPerRow);

// An endlessly looping GIF written frame by frame, each frame with 256
// colours of its own; every frame is shown for 1/fps s.
class GifWriter {
public:
    // Creates the file (mode following the umask); null when it or the
    // colour mapping cannot be made.
    static std::unique_ptr<GifWriter> open(const std::filesystem::path& file, int width, int height, int fps);
    ~GifWriter();
    // `rgbx`: 4 bytes a pixel, rows of width x 4 bytes, the fourth ignored.
    bool add(const std::vector<uint8_t>& rgbx);
    // Writes what is still held and ends the file; once only.
    bool close();

private:
    GifWriter();
    struct Encoding;
    std::unique_ptr<Encoding> encoding_;
};

// The rendered frame as a picture: a copy of its BGRA bytes, which the engine
// writes with premultiplied colour.
QImage imageOf(const Surface& surface);
// Writes one picture of that format ("PNG"), replacing any file there; fails
// with `writer` "cannot write <name>" when it can't be coded, and with the
// system's reason when the file can't be written.
Result<Ok, ExportError> writeImage(const QImage& image, const std::filesystem::path& file, const char* format);

// The output time of a PNG: stillTime held to the video, else 1/60 s before
// the outro card, else before the content's end.
double stillTime(const ExportJob& job);

// The GIF of the job. Fails with `writer` when the video is shorter than one
// frame, the file cannot be made, or it stays above gifMaxBytes after its
// passes; `cancelled` before any frame once cancelled.
Result<ExportStats, ExportError> writeGIF(const ExportJob& job, const CancelCheck& cancelled);
Result<ExportStats, ExportError> writePNG(const ExportJob& job);

}  // namespace ostrel
