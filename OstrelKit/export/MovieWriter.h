#pragma once
// The movie writer: renders every output frame of an export job and encodes
// it as H.264 or HEVC in MPEG-4, or ProRes 4444 with alpha in QuickTime,
// with the job's mixed sound. Rendering and encoding overlap: the rendered
// frames go through a short queue to an encoder thread, which converts each
// once to the encoder's format; the renderer waits when the queue is full,
// so no frame is ever dropped.
#include <cstdint>
#include <functional>

#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/ExportStats.h"
#include "OstrelKit/export/OutputAspect.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

// Asked before every frame and while waiting for the encoder.
using CancelCheck = std::function<bool()>;

struct MovieSettings {
    PixelSize size;
    OutputCodec codec = OutputCodec::hevc;
    bool tenBit = false;    // HEVC only
    int64_t bitRate = 0;    // bits a second; ProRes ignores it
    int64_t fps = 60;
    int64_t frameCount = 0;
    bool quickTime = false;  // ProRes goes into QuickTime, the rest into MPEG-4
    bool operator==(const MovieSettings&) const = default;
};

// The writer's settings for a job: size of the preset and shape, frame count
// floor(total x fps), bit rate 0.08 (HEVC) or 0.14 x width x height x fps,
// 2.5 times that in a photographic scene.
MovieSettings movieSettings(const ExportJob& job);

// Writes job.output. Fails with `writer` when the video is shorter than one
// frame, the encoder or file cannot be made or writing fails, `pixelBuffer`
// when no frame buffer can be had, `cancelled`, or the frame sources' and
// drawing's errors; the engine's RenderError is thrown. What was written is
// left to the caller to remove.
Result<ExportStats, ExportError> writeMovie(const ExportJob& job, const CancelCheck& cancelled);

}  // namespace ostrel
