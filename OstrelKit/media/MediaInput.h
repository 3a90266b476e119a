#pragma once
// One opened recording or picture, and the frame sources made from it. The
// recording is read through the joined footage (and its edit list); pictures
// through the one picture loader. Opening blocks: call it off the interface
// thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/media/FrameSources.h"
#include "OstrelKit/media/JoinedAsset.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/timeline/EditList.h"

namespace ostrel {

struct MediaInput {
    enum class Kind : uint8_t { video, still };
    // How a movie's frames become a source's surfaces: converted apart and
    // copied into the pool's, or converted straight into them (readers that
    // only show them; no second picture a frame).
    enum class Fill : uint8_t { copied, converted };

    static constexpr double defaultStillDuration = 6;  // seconds a picture shows when nothing else is set

    Kind kind = Kind::still;
    std::shared_ptr<const JoinedAsset> asset;    // video: the joined footage
    std::optional<EditList> edits;               // video: the cut played from it
    std::shared_ptr<const VideoFrame> picture;   // still: the decoded picture, upright
    float displayAspect = 1;   // width over height as shown
    uint32_t quarterTurns = 0;  // clockwise quarter turns that show the stored frames upright; 0 for a picture
    double duration = 0;        // edited length, track length, or the still duration
    std::shared_ptr<const VideoFrame> poster;  // upright; a video's within 192 x 192

    // One file: a footage of one clip (duration 0, source-in 0).
    static Result<MediaInput, ExportError> load(const std::filesystem::path& file, double stillDuration,
                                                const std::optional<EditList>& edits = std::nullopt);
    // A footage of one picture is that picture (the edit list is not used);
    // anything else is read as joined footage cut by the edit list.
    static Result<MediaInput, ExportError> load(const Footage& footage, double stillDuration,
                                                const std::optional<EditList>& edits = std::nullopt);

    // The same opened recording cut by `edits` instead (its length and
    // poster those of the new cut), as load() would open it with them: no
    // file is opened again. A picture is itself. Blocks while the poster decodes.
    Result<MediaInput, ExportError> recut(const std::optional<EditList>& edits) const;

    // Whether the file's name extension names a picture type (PNG, JPEG,
    // HEIC, camera raw ...), in any letter case. An unknown extension is not.
    static bool isImage(const std::filesystem::path& file);

    // The one picture loader: a picture file decoded whole, upright (any of
    // the eight stored orientations applied). Reads PNG, JPEG, WebP, TIFF,
    // GIF and BMP through FFmpeg, HEIC, HEIF and AVIF through libheif. Fails
    // with `reader`: "cannot open <name>" when the file cannot be opened as
    // a picture, "cannot decode <name>" when it cannot be decoded or is
    // larger than av::kMaxPictureSide on a side.
    static Result<std::shared_ptr<const VideoFrame>, ExportError> loadImage(const std::filesystem::path& file);

    bool isStill() const { return kind == Kind::still; }
    // "Tablet" or "Phone", from the display aspect.
    std::string deviceName() const;
    // Width and height in pixels as shown (after the recording's transform).
    NaturalSize pixelSize() const;

    // A frame source for `seconds` of the (edited) recording from `start`:
    // a picture's one surface, the last frame held when the span starts
    // within the last thirtieth of a second, else a forward reader. Surfaces
    // come from `pool`, or a pool of the source's own when none is given;
    // `reading` says how its frames will be asked for; a movie's frames are
    // at most `longestSide` on their longer side (0: the file's size), and
    // fill the pool's surfaces as `fill` says.
    Result<std::unique_ptr<FrameSource>, ExportError> makeSource(double start, double seconds,
                                                                 std::shared_ptr<SurfacePool> pool = nullptr,
                                                                 av::Reading reading = av::Reading::stream,
                                                                 int longestSide = 0, Fill fill = Fill::copied) const;
};

// A surface holding the picture, made from `pool` (a new pool when none is
// given); null when it cannot be made.
std::shared_ptr<Surface> makeSurface(const VideoFrame& picture, SurfacePool* pool = nullptr);

}  // namespace ostrel
