#pragma once
// Whether a recorded screen changed where anyone would see it: looked for
// pixel by pixel at the picture's full size, where a typed character, a key
// lighting up or a caret is a few dozen pixels that a shrunk analysis frame
// averages away. The frames of a recording for it come with their shrunk
// analysis picture too, from one decoding.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/JoinedFrameSource.h"
#include "OstrelKit/media/ScaledFrames.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

// Brightness bytes of a picture at its stored size, one per pixel, row after row.
struct LumaPlane {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};

namespace VisibleChange {

// The brightness of a decoded picture from its own luma plane, when it has
// an 8-bit one (the YUV and grey formats recorders write) into `into`;
// false otherwise.
bool readLumaPlane(const AVFrame* decoded, LumaPlane& into);

// Whether `luma` differs visibly from `previous`: within two by two blocks
// of 16 pixels, at least 20 pixels whose brightness moved by 20 or more, or
// at least 4 that moved by 72 or more (a digit turning into another). Encoder
// noise moves less, or too few pixels in one place. Planes of different
// sizes count as changed.
bool changed(const LumaPlane& luma, const LumaPlane& previous);

}  // namespace VisibleChange

}  // namespace ostrel
