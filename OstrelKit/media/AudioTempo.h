#pragma once
// Sound played faster or slower with its pitch kept: FFmpeg's tempo filter
// between a buffer source and a buffer sink. The export's file readers
// stretch decoded frames with it, the preview's player its mixed samples.
// Owned and used by one thread at a time.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "OstrelKit/media/FFmpeg.h"

extern "C" {
#include <libavfilter/avfilter.h>
}

namespace ostrel {

struct FilterGraphDeleter {
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};

// Joins `source` to `sink` through the filters `chain` names (FFmpeg's
// filter-graph syntax) and configures the graph; false when FFmpeg refuses.
bool linkFilterChain(AVFilterGraph& graph, AVFilterContext* source, AVFilterContext* sink, const char* chain);

// The filter chain for a speed: the tempo filter takes factors from 0.5 up,
// so slower speeds chain it.
std::string tempoChain(double speed);

class AudioTempo {
public:
    // Frames of `layout` at `rate` in the `in` format go in and come out
    // `speed` times shorter in the `out` format; null when FFmpeg cannot
    // build the filter.
    static std::unique_ptr<AudioTempo> open(double speed, int rate, const AVChannelLayout& layout,
                                            AVSampleFormat in, AVSampleFormat out);

    // Hands a frame in; null is the end, after which the filter gives out
    // what it still holds. False when the filter refuses it.
    bool push(const AVFrame* frame);

    enum class Pulled { frame, none, failed };
    // The next stretched frame into `out`, which the caller unreferences;
    // none until more goes in (or, after the end, ever again).
    Pulled pull(AVFrame& out);

private:
    AudioTempo() = default;

    std::unique_ptr<AVFilterGraph, FilterGraphDeleter> graph_;
    AVFilterContext* source_ = nullptr;  // owned by graph_
    AVFilterContext* sink_ = nullptr;
};

// The same for interleaved float samples, the form the preview mixes in.
class SampleTempo {
public:
    static std::unique_ptr<SampleTempo> open(double speed, int rate, int channels);

    // Stretches whole frames of `samples` and appends the stretched frames
    // ready so far to `out`; `end` also drains what the filter holds. False
    // when the filter fails.
    bool stretch(std::span<const float> samples, bool end, std::vector<float>& out);

private:
    SampleTempo() = default;
    bool drain(std::vector<float>& out);

    std::unique_ptr<AudioTempo> tempo_;
    av::FramePtr in_, out_;
    int rate_ = 0;
    int channels_ = 0;
    int64_t pts_ = 0;  // in frames
};

}  // namespace ostrel
