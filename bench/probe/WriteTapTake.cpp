// Writes a recording with the simulator's touch dots for the scripted runs
// that scan for taps (NIMBALO_AUTODIRECT, NIMBALO_TAPS): 12 seconds at 30
// frames a second of a light app screen, 160x240 or another size, a tap at
// 1, 6 and 11 s (four frames each) and a screen that changes at 9 s.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchMovie.h"
#include "TouchFrames.h"

namespace {

constexpr int kFps = 30;

uint8_t clampByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }

// BT.601, limited range: what the decoder's default reading turns back.
void paintTaps(AVFrame& f, int index, int width, int height) {
    touchframes::Frame screen = touchframes::screen(uint32_t(width), uint32_t(height), index >= 9 * kFps ? 1 : 0);
    const float radius = 0.05f * float(std::min(width, height));
    for (const int start : {1 * kFps, 6 * kFps, 11 * kFps})
        if (index >= start && index < start + 4)
            touchframes::dot(screen, 0.5f * float(width), 0.4f * float(height), radius);
    const auto rgbAt = [&](int x, int y, int c) {
        return int(screen.bgra[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(2 - c)]);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = rgbAt(x, y, 0), g = rgbAt(x, y, 1), b = rgbAt(x, y, 2);
            f.data[0][y * f.linesize[0] + x] = clampByte(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
        }
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                r += rgbAt(2 * x + k % 2, 2 * y + k / 2, 0);
                g += rgbAt(2 * x + k % 2, 2 * y + k / 2, 1);
                b += rgbAt(2 * x + k % 2, 2 * y + k / 2, 2);
            }
            r /= 4, g /= 4, b /= 4;
            f.data[1][y * f.linesize[1] + x] = clampByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            f.data[2][y * f.linesize[2] + x] = clampByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "Usage: tap_take_writer FILE.mp4 [WIDTH HEIGHT]\n");
        return 2;
    }
    const int width = argc == 4 ? std::atoi(argv[2]) : 160, height = argc == 4 ? std::atoi(argv[3]) : 240;
    if (width < 16 || height < 16 || width % 2 || height % 2) {
        std::fprintf(stderr, "The size must be even and at least 16x16.\n");
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    const bench_movie::MovieShape shape{width, height, kFps, 12 * kFps,
                                        [width, height](AVFrame& f, int i) { paintTaps(f, i, width, height); }};
    const std::string error = bench_movie::writeMovie(argv[1], shape);
    if (!error.empty()) {
        std::fprintf(stderr, "The recording could not be written: %s.\n", error.c_str());
        return 1;
    }
    return 0;
}
