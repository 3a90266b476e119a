#pragma once
// Puts the sound of a video into the movie the export writes: reads an
// AudioMix as 48 kHz stereo 16-bit PCM and encodes it as AAC at 192 kbit/s,
// on its own thread, handing each packet to the export's muxer.
//
// Order of use: make; addTo the output before its header is written; write
// the header; start; write the pictures; wait; write the trailer.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "OstrelKit/media/AudioMixReader.h"
#include "OstrelKit/media/FFmpeg.h"

namespace ostrel {

class AudioWriter final {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int64_t kBitRate = 192000;

    // Takes one packet of the sound track, in its stream's time base and with
    // its stream index set; called on the writer's thread. An error ends the
    // writing and is reported by wait().
    using Sink = std::function<Result<Ok, ExportError>(AVPacket&)>;

    // Fails with `writer` when the AAC encoder cannot be opened.
    static Result<std::unique_ptr<AudioWriter>, ExportError> make(const AudioMix& mix);
    ~AudioWriter();  // stops the feeding and waits for its thread

    AudioWriter(const AudioWriter&) = delete;
    AudioWriter& operator=(const AudioWriter&) = delete;

    // Adds the sound track to an output whose header is not yet written.
    Result<AVStream*, ExportError> addTo(AVFormatContext& output);

    // Starts reading and feeding. Fails with `reader` and the reading error
    // (or "audio start failed") when the mix cannot be read at all.
    Result<Ok, ExportError> start(Sink sink);

    // Waits until every packet was handed over, at most `limit`. Any read,
    // encode or hand-over error becomes a `writer` error: a shorter track is
    // never reported as success. Running past the limit stops the feeding
    // and fails too.
    Result<Ok, ExportError> wait(std::chrono::milliseconds limit);

    // Ends the feeding early; wait() then reports `cancelled`.
    void cancel() { cancelled_ = true; }

    // The whole mix as a sound-only file (M4A or MP4 by its extension),
    // written in place; nothing is left behind when it fails.
    static Result<Ok, ExportError> writeFile(const AudioMix& mix, const std::filesystem::path& file,
                                             const std::atomic<bool>* cancel = nullptr);

private:
    explicit AudioWriter(const AudioMix& mix) : reader_(mix, kRate, kChannels) {}
    void feed();
    Result<Ok, ExportError> encode(const AVFrame* frame);
    Result<Ok, ExportError> encodeSamples(const int16_t* samples, size_t frames);
    void finish(std::optional<ExportError> error);

    AudioMixReader reader_;
    av::CodecPtr codec_;
    av::FramePtr frame_;
    av::PacketPtr packet_;
    AVStream* stream_ = nullptr;
    Sink sink_;
    int64_t pts_ = 0;
    std::vector<int16_t> first_;  // read by start() to show the mix can be read
    std::vector<int16_t> queued_;  // read, not yet a whole encoder frame

    std::thread thread_;  // "nimbalo.audio"
    std::atomic<bool> cancelled_{false};
    std::mutex lock_;
    std::condition_variable doneSignal_;
    bool done_ = false;
    std::optional<ExportError> error_;
};

}  // namespace ostrel
