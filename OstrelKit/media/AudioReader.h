#pragma once
// The sound of one file as interleaved float samples at a rate and channel
// count of the caller's choosing, from a start time for a length. Owned and
// used by one thread at a time.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "OstrelKit/media/AudioTempo.h"
#include "OstrelKit/media/FFmpeg.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace ostrel {

struct ResampleDeleter {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

class AudioReader {
public:
    struct Request {
        int rate = 48000;
        int channels = 2;
        double from = 0;                // seconds of the file where reading begins
        std::optional<double> length = std::nullopt;  // seconds to read; none: to the end
        double speed = 1;               // the file played this many times faster, pitch kept
    };

    // Opens the first sound track; `reader` "no sound in <name>" when the
    // file has none, and the open and decode errors of the file otherwise.
    static Result<std::unique_ptr<AudioReader>, ExportError> open(const std::filesystem::path& file,
                                                                  const Request& request);

    // Appends up to `frames` frames (channels samples each) to `out`; how many
    // were appended, 0 at the end. A damaged file fails with `reader`.
    Result<size_t, ExportError> read(std::vector<float>& out, size_t frames);

    // Reads what is left in one go.
    Result<std::vector<float>, ExportError> readAll();

    int channels() const { return request_.channels; }

private:
    AudioReader() = default;
    Result<bool, ExportError> decodeNext();  // false at the end
    Result<Ok, ExportError> openStretch(const AVCodecContext& c);
    Result<Ok, ExportError> resampled(const AVFrame* frame);  // null: what the resampler holds
    Result<Ok, ExportError> stretch(const AVFrame* frame);  // null: the end
    ExportError decodeError() const;
    void take(const float* samples, size_t frames, double at);

    std::filesystem::path file_;
    Request request_;
    av::InputPtr input_;
    av::CodecPtr codec_;
    av::PacketPtr packet_;
    av::FramePtr frame_;
    std::unique_ptr<SwrContext, ResampleDeleter> resample_;
    // Another speed with the pitch kept: the decoded sound goes through a
    // tempo filter before resampling.
    std::unique_ptr<AudioTempo> tempo_;
    av::FramePtr stretched_;
    bool stretchEnded_ = false;
    std::vector<float> converted_;
    int stream_ = -1;
    AVRational base_{1, 1};
    double streamStart_ = 0;
    bool draining_ = false;
    bool ended_ = false;

    std::optional<double> position_;  // file seconds of the next resampled frame
    int64_t left_ = -1;               // frames still to hand out; -1: no limit
    std::vector<float> pending_;      // resampled, not yet handed out
    size_t pendingAt_ = 0;            // in frames
};

}  // namespace ostrel
