#pragma once
// The facts of a video track that every reader of footage needs: the shape of
// its picture once turned, how far its stored pixels are turned, how long it
// lasts.
#include <array>
#include <cstdint>

struct AVStream;

namespace ostrel {

// A track's transform as its header stores it, row by row: a b u / c d v /
// x y w, with a, b, c, d, x and y in 16.16 fixed point and u, v, w in 2.30.
using DisplayMatrix = std::array<int32_t, 9>;
inline constexpr DisplayMatrix kIdentityMatrix = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};

// Stored (unturned) picture size; non-square pixels widen or narrow it.
struct NaturalSize {
    double width = 0;
    double height = 0;
    bool operator==(const NaturalSize&) const = default;
};

struct VideoInfo {
    float displayAspect = 0;    // |width / height| of the natural size under the transform; 0 when unknown
    uint32_t quarterTurns = 0;  // 0 to 3: the transform's angle in quarter turns
    double duration = 0;        // seconds of the track's time range; 0 when unknown

    bool operator==(const VideoInfo&) const = default;

    static VideoInfo make(NaturalSize size, const DisplayMatrix& transform, double duration);
    // Reads a stream's size, transform and length; `fileDuration` stands in
    // when the stream does not tell its own length.
    static VideoInfo load(const AVStream& stream, double fileDuration);
};

NaturalSize naturalSize(const AVStream& stream);
// The stream's transform; the identity when it has none.
DisplayMatrix displayMatrix(const AVStream& stream);
// Seconds the stream lasts, or `fileDuration` when it does not tell.
double streamDuration(const AVStream& stream, double fileDuration);

}  // namespace ostrel
