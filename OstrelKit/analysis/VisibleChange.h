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

// Whether `luma` differs visibly from `previous`: pixels whose brightness
// moved by 20 or more, at least 20 of them within two by two blocks of 16
// pixels. Encoder noise moves less, or too few pixels in one place. Planes
// of different sizes count as changed.
bool changed(const LumaPlane& luma, const LumaPlane& previous);

}  // namespace VisibleChange

// The frames of a joined recording in time order as ScaledFrames hands them
// out (the same times and shrunk pictures), each with its full-size
// brightness where the decoded picture has a luma plane. Blocks; owned and
// used by one thread at a time.
class DetailedFrames {
public:
    explicit DetailedFrames(const JoinedAsset& asset);

    GridSize size() const { return size_; }
    struct Frame {
        double t = 0;  // joined source time, seconds
        std::shared_ptr<const VideoFrame> picture;  // grid width x height
        bool hasPlane = false;  // the full-size brightness went into the plane given
    };
    // The next frame at least `gap` seconds after the one before; none at
    // the end. Reading errors pass through.
    Result<std::optional<Frame>, ExportError> next(double gap, LumaPlane& plane);

private:
    JoinedFrameSource source_;
    GridSize size_;
    double start_ = 0;
    double duration_ = 0;
    double step_ = 1.0 / 60;
    int64_t k_ = 0;
    const void* lastSource_ = nullptr;
    double lastTime_ = 0;
    double lastOut_ = -1;
    BgraConverter converter_;
};

}  // namespace ostrel
