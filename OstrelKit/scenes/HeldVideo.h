#pragma once
// Hands out any frame of one video of a scene pack by index, as a BGRA
// surface for the engine. Decodes forward and keeps its place: the same
// frame again reads nothing, a later frame within two seconds reads only the
// frames in between, and a step back or a longer jump ahead starts a new
// decoding pass at the wanted frame. Frame count and rate are the pack's.
// Any thread: requests run one at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "OstrelKit/media/FrameReader.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/SurfacePool.h"

namespace ostrel {

class HeldVideo {
public:
    // Opens the video; fails with the reader's error, or with `reader`
    // "<name> has no video (in the scene at <folder>)".
    static Result<std::unique_ptr<HeldVideo>, ExportError> open(const std::filesystem::path& file, int64_t frames,
                                                                int64_t fps, std::shared_ptr<SurfacePool> pool = nullptr);

    // The picture of frame `index` (clamped to the pack). A failed request
    // leaves no pass behind, so the next one starts afresh.
    SurfaceResult frame(int64_t index);

    int passes() const;  // decoding passes started so far

private:
    HeldVideo() = default;
    Result<Ok, ExportError> restart();

    std::filesystem::path file_;
    int64_t frames_ = 1;
    int64_t fps_ = 1;
    std::shared_ptr<SurfacePool> pool_;

    mutable std::mutex lock_;  // guards the members below
    std::unique_ptr<FrameReader> reader_;  // the current pass
    std::shared_ptr<const VideoFrame> decoded_;
    std::shared_ptr<Surface> shown_;
    int64_t last_ = -1;
    int passes_ = 0;
};

}  // namespace ostrel
