#pragma once
// Frames of one movie file by time. The decoder stays open between calls, so
// asking for later and later times decodes each frame once; it seeks only
// when asked to go back, or so far ahead that a key frame lies between.
// Owned and used by one thread at a time.
#include <filesystem>
#include <memory>

#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/media/VideoFrame.h"

namespace ostrel {

class FrameReader {
public:
    // Opens the first video track, its decoder on the threads `reading`
    // pays for; `noVideoTrack` when there is none, `reader` when the file
    // cannot be opened or its video decoded. frameAt's pictures are at most
    // `longestSide` on their longer side (fittedWithin; 0: the file's size),
    // each made over a surface of `into` when one is given (BgraConverter).
    static Result<std::unique_ptr<FrameReader>, ExportError> open(const std::filesystem::path& file,
                                                                  av::Reading reading = av::Reading::stream,
                                                                  int longestSide = 0,
                                                                  std::shared_ptr<SurfacePool> into = nullptr);

    // The frame showing at `time` seconds of the file: the last one that
    // starts at or before it (within a microsecond). Earlier times show the
    // first frame, later ones the last.
    Result<std::shared_ptr<const VideoFrame>, ExportError> frameAt(double time);

    // The same frame as the decoder gave it, unconverted, with its start
    // time; valid until the next call. Readers that shrink the picture
    // convert it once at their own size.
    struct Decoded {
        const AVFrame* picture = nullptr;
        double time = 0;
    };
    Result<Decoded, ExportError> decodedAt(double time);

    int seeks() const { return seeks_; }  // how often it had to seek so far

private:
    FrameReader() = default;
    Result<Ok, ExportError> showAt(double time);  // makes current_ the frame at `time`
    Result<bool, ExportError> decodeInto(AVFrame& frame);  // false at the end
    Result<Ok, ExportError> advanceTo(double time);
    Result<Ok, ExportError> seekTo(double time);
    bool worthSeeking(double time) const;
    double timeOf(const AVFrame& frame);
    ExportError decodeError() const;

    std::filesystem::path file_;
    av::InputPtr input_;
    av::CodecPtr codec_;
    av::PacketPtr packet_;
    int stream_ = -1;
    AVRational base_{1, 1};
    double frameStep_ = 1.0 / 30;  // to date frames that carry no timestamp

    av::FramePtr current_;  // the frame shown last
    av::FramePtr next_;     // decoded ahead, not yet shown
    double currentTime_ = 0;
    double nextTime_ = 0;
    bool hasCurrent_ = false;
    bool hasNext_ = false;
    bool draining_ = false;
    bool ended_ = false;
    bool fromStart_ = true;        // decoding began at the file's start
    bool currentIsFirst_ = false;  // no frame comes before current_
    int seeks_ = 0;
    int longestSide_ = 0;

    BgraConverter converter_;
    std::shared_ptr<const VideoFrame> shown_;  // current_ converted, once
};

}  // namespace ostrel
