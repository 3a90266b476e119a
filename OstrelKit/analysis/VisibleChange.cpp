#include "OstrelKit/analysis/VisibleChange.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ostrel {

namespace {

constexpr int kBlock = 16;          // pixels across and down one block of the full-size picture
constexpr int kVisibleStep = 20;    // brightness steps a pixel moves to count (noise moves less)
constexpr int kVisiblePixels = 20;  // changed pixels in two by two blocks: a thin character or a caret has more
// A digit turning into another (9 to 8) changes fewer pixels than a caret,
// but each by most of the way from ink to paper; encoder noise, even a key
// frame's, moves a pixel far less.
constexpr int kStrongStep = 72;
constexpr int kStrongPixels = 4;

bool hasLumaPlane(int format) {
    switch (format) {
        case AV_PIX_FMT_YUV420P:
        case AV_PIX_FMT_YUVJ420P:
        case AV_PIX_FMT_YUV422P:
        case AV_PIX_FMT_YUVJ422P:
        case AV_PIX_FMT_YUV444P:
        case AV_PIX_FMT_YUVJ444P:
        case AV_PIX_FMT_YUVA420P:
        case AV_PIX_FMT_NV12:
        case AV_PIX_FMT_NV21:
        case AV_PIX_FMT_GRAY8:
            return true;
        default:
            return false;
    }
}

}  // namespace

namespace VisibleChange {

bool readLumaPlane(const AVFrame* decoded, LumaPlane& into) {
    if (!decoded || decoded->width <= 0 || decoded->height <= 0 || !decoded->data[0]) return false;
    if (!hasLumaPlane(decoded->format)) return false;
    const int w = decoded->width, h = decoded->height;
    into.width = w;
    into.height = h;
    into.bytes.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(into.bytes.data() + size_t(y) * size_t(w), decoded->data[0] + ptrdiff_t(y) * decoded->linesize[0],
                    size_t(w));
    return true;
}

bool changed(const LumaPlane& luma, const LumaPlane& previous) {
    const int w = luma.width, h = luma.height;
    if (w != previous.width || h != previous.height || w <= 0 || h <= 0) return true;
    const size_t n = size_t(w) * size_t(h);
    if (luma.bytes.size() < n || previous.bytes.size() < n) return true;
    // Counted block by block and judged over every two by two blocks, so a
    // small change across block edges still counts, while noise scattered
    // over the picture never adds up to one.
    const size_t across = size_t((w + kBlock - 1) / kBlock);
    std::vector<int> above(across, 0), counts(across, 0), strongAbove(across, 0), strong(across, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* a = luma.bytes.data() + size_t(y) * size_t(w);
        const uint8_t* b = previous.bytes.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            const int d = std::abs(int(a[x]) - int(b[x]));
            if (d < kVisibleStep) continue;
            ++counts[size_t(x / kBlock)];
            if (d >= kStrongStep) ++strong[size_t(x / kBlock)];
        }
        if ((y + 1) % kBlock != 0 && y + 1 != h) continue;
        for (size_t bx = 0; bx < across; ++bx) {
            const size_t next = std::min(bx + 1, across - 1);
            int together = above[bx] + counts[bx];
            int strongTogether = strongAbove[bx] + strong[bx];
            if (next != bx) {
                together += above[next] + counts[next];
                strongTogether += strongAbove[next] + strong[next];
            }
            if (together >= kVisiblePixels || strongTogether >= kStrongPixels) return true;
        }
        std::swap(above, counts);
        std::fill(counts.begin(), counts.end(), 0);
        std::swap(strongAbove, strong);
        std::fill(strong.begin(), strong.end(), 0);
    }
    return false;
}

}  // namespace VisibleChange

}  // namespace ostrel
