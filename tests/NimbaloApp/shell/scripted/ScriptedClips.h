#pragma once
// The small recordings the built editor's scripted runs open.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/MediaFixtures.h"
#include "support/TouchFrames.h"

namespace scripted_clips {

// 12 s at 30 frames a second, 160 x 240, with drawn taps at 1, 6 and 11 s
// and a screen that changes at 9 s.
inline std::string writeTaps(const std::filesystem::path& file) {
    constexpr int fps = 30, width = 160, height = 240;
    fixtures::MovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.fps = fps;
    spec.frames = 12 * fps;
    spec.bFrames = 0;
    spec.paint = [](int i, uint8_t* rgb, int stride) {
        touchframes::Frame f = touchframes::screen(width, height, i >= 9 * fps ? 1 : 0);
        for (const int start : {1 * fps, 6 * fps, 11 * fps})
            if (i >= start && i < start + 4) touchframes::dot(f, 0.5f * width, 0.4f * height, 8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = f.bgra.data() + (size_t(y) * width + size_t(x)) * 4;
                uint8_t* q = rgb + y * stride + x * 3;
                q[0] = p[2], q[1] = p[1], q[2] = p[0];
            }
    };
    return fixtures::writeMovie(file, spec);
}

// Plain frames at 10 a second, 90 x 160.
inline std::string writePlain(const std::filesystem::path& file, int frames) {
    fixtures::MovieSpec spec;
    spec.width = 90;
    spec.height = 160;
    spec.fps = 10;
    spec.frames = frames;
    return fixtures::writeMovie(file, spec);
}

}  // namespace scripted_clips
