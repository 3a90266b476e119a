#include "OstrelKit/analysis/FrameLuma.h"

#include <algorithm>

namespace ostrel::analysis {

void fillLuma(const VideoFrame& frame, GridSize grid, std::vector<uint8_t>& luma) {
    luma.assign(size_t(grid.width) * size_t(grid.height), 0);
    const int rows = std::min(grid.height, frame.height());
    const int columns = std::min(grid.width, frame.width());
    for (int r = 0; r < rows; ++r) {
        const uint8_t* p = frame.row(r);
        uint8_t* out = luma.data() + size_t(r) * size_t(grid.width);
        for (int c = 0; c < columns; ++c, p += 4)
            out[c] = uint8_t((77 * unsigned(p[2]) + 150 * unsigned(p[1]) + 29 * unsigned(p[0])) >> 8);
    }
}

}  // namespace ostrel::analysis
