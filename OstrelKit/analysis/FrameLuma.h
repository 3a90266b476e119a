#pragma once
// One brightness byte per pixel of a shrunk analysis frame, the measure the
// still, blank and activity detections compare.
#include <atomic>
#include <cstdint>
#include <vector>

#include "OstrelKit/media/ScaledFrames.h"

namespace ostrel::analysis {

// Fills `luma` (width x height of the grid, zero where the frame is smaller)
// with (77 R + 150 G + 29 B) >> 8 of the frame's BGRA pixels.
void fillLuma(const VideoFrame& frame, GridSize grid, std::vector<uint8_t>& luma);

// Cells whose brightness differs by 11 or more (10 or less is noise).
inline bool differs(uint8_t a, uint8_t b) { return (a > b ? a - b : b - a) >= 11; }

// Reads the frames at least `gap` seconds apart and hands each one's time and
// brightness to `visit`; a cancel or a failed read ends the walk with its error.
template <class Visit>
Result<Ok, ExportError> eachLumaFrame(ScaledFrames& frames, double gap, const std::atomic<bool>* cancel,
                                      Visit&& visit) {
    std::vector<uint8_t> luma;
    for (;;) {
        if (cancel && *cancel) return fail(ExportError::cancelled());
        auto frame = frames.next(gap);
        if (!frame) return fail(frame.error());
        if (!*frame) return Ok{};
        fillLuma(*(*frame)->picture, frames.size(), luma);
        visit((*frame)->t, luma);
    }
}

}  // namespace ostrel::analysis
