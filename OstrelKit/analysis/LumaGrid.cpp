#include "OstrelKit/analysis/LumaGrid.h"

#include <QColorSpace>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Num.h"

namespace ostrel {

namespace {

double srgbDecoded(uint8_t v) {
    const double s = double(v) / 255;
    if (s <= 0) return 0;
    if (s <= 0.04045) return s / 12.92;
    return std::pow((s + 0.055) / 1.055, 2.4);
}

// The mean of `value` over the block around the pixel at (x, y).
template <class Value>
double blockMean(const LumaGrid& grid, float x, float y, Value value) {
    if (grid.width <= 0 || grid.height <= 0 ||
        grid.rgba.size() < base::num::byte_count(uint64_t(grid.width), uint64_t(grid.height)))
        return 0;
    const auto cell = [](float f, int64_t n) {
        return std::clamp<int64_t>(base::num::sat_cast<int64_t>(double(f) * double(n)), 0, n - 1);
    };
    const int64_t c = cell(x, grid.width), r = cell(y, grid.height);
    double sum = 0;
    int64_t count = 0;
    for (int64_t i = std::max<int64_t>(r - 1, 0); i <= std::min(r + 1, grid.height - 1); ++i) {
        for (int64_t j = std::max<int64_t>(c - 1, 0); j <= std::min(c + 1, grid.width - 1); ++j) {
            const uint8_t* p = grid.rgba.data() + 4 * (i * grid.width + j);
            sum += value(p);
            ++count;
        }
    }
    return sum / double(count);
}

}  // namespace

std::optional<LumaGrid> LumaGrid::make(const QImage& picture) {
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
    QImage source = picture;
    const QColorSpace space = source.colorSpace();
    if (space.isValid() && space != QColorSpace(QColorSpace::SRgb)) {
        source = source.convertedToColorSpace(QColorSpace::SRgb);
        if (source.isNull()) return std::nullopt;
    }
    const QImage pixels = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (pixels.isNull()) return std::nullopt;
    LumaGrid grid;
    grid.width = pixels.width();
    grid.height = pixels.height();
    const size_t row = size_t(grid.width) * 4;
    grid.rgba.resize(base::num::byte_count(uint64_t(grid.width), uint64_t(grid.height)));
    for (int64_t y = 0; y < grid.height; ++y)
        std::memcpy(grid.rgba.data() + size_t(y) * row, pixels.constScanLine(int(y)), row);
    return grid;
}

double LumaGrid::brightness(float x, float y) const {
    return blockMean(*this, x, y,
                  [](const uint8_t* p) { return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255; });
}

double LumaGrid::luminance(float x, float y) const {
    return blockMean(*this, x, y, [](const uint8_t* p) {
        return 0.2126 * srgbDecoded(p[0]) + 0.7152 * srgbDecoded(p[1]) + 0.0722 * srgbDecoded(p[2]);
    });
}

}  // namespace ostrel
