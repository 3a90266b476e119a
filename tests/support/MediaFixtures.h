#pragma once
// Tiny movies and pictures made by the tests with FFmpeg's own encoders.
// Every frame is one solid colour that spells a frame number, so a test can
// tell which source frame a reader handed back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "OstrelBindings/Surface.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/media/VideoInfo.h"

namespace fixtures {

// Colour of a frame number (0 to 215): its base-6 digits as the levels of
// red, green and blue, 51 apart so that lossy codecs cannot blur them.
std::array<uint8_t, 3> numberColour(int number);
// The number a frame's centre spells; -1 when no colour is near.
int frameNumber(const ostrel::VideoFrame& frame);
// The same for a BGRA surface handed out by a frame source.
int frameNumber(const ostrel::Surface& surface);
// Whether two BGRA surfaces are of one size with the same pixels (their
// rows' padding aside).
bool samePixels(const ostrel::Surface& a, const ostrel::Surface& b);

// The number of the frame a source (reader, joined footage, plan player)
// shows at t; -2, with a test failure, when it cannot give one.
template <class Source>
int numberAt(Source& source, double t) {
    auto frame = source.frameAt(t);
    if (!frame.ok()) {
        ADD_FAILURE() << frame.error().description();
        return -2;
    }
    return frameNumber(**frame);
}

// A transform from its four linear terms (a b / c d).
ostrel::DisplayMatrix matrix(double a, double b, double c, double d);

struct MovieSpec {
    int width = 64;
    int height = 128;
    int fps = 10;
    int frames = 20;        // 0: a movie with sound only
    int firstNumber = 0;    // frame i spells firstNumber + i
    int keyInterval = 10;   // frames between key frames
    int bFrames = 2;        // frames stored out of order, as real encoders do
    std::optional<ostrel::DisplayMatrix> transform = std::nullopt;
    // Paints over frame i after its colour is filled: RGB rows of `stride` bytes.
    std::function<void(int i, uint8_t* rgb, int stride)> paint = {};
    bool sound = false;         // a tone
    double soundSeconds = -1;   // its length; below 0: as long as the video
};

// Writes a QuickTime movie (MPEG-4 video, PCM sound). Returns an error text,
// empty on success.
std::string writeMovie(const std::filesystem::path& file, const MovieSpec& spec);
// Writes a PNG picture of one solid colour spelling `number`.
std::string writePicture(const std::filesystem::path& file, int width, int height, int number);

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class MediaFolder {
public:
    MediaFolder();
    ~MediaFolder();
    MediaFolder(const MediaFolder&) = delete;
    MediaFolder& operator=(const MediaFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace fixtures
