#include "OstrelKit/media/AudioTempo.h"

#include <algorithm>
#include <charconv>
#include <cstring>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
}

namespace ostrel {

std::string tempoChain(double speed) {
    std::string chain;
    while (speed < 0.5) {
        chain += "atempo=0.5,";
        speed /= 0.5;
    }
    char factor[32];
    const auto end = std::to_chars(factor, factor + sizeof factor, speed, std::chars_format::fixed, 6).ptr;
    return chain + "atempo=" + std::string(factor, end);
}

bool linkFilterChain(AVFilterGraph& graph, AVFilterContext* source, AVFilterContext* sink, const char* chain) {
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!outputs || !inputs) {
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        return false;
    }
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    const int parsed = avfilter_graph_parse_ptr(&graph, chain, &inputs, &outputs, nullptr);
    avfilter_inout_free(&outputs);
    avfilter_inout_free(&inputs);
    return parsed >= 0 && avfilter_graph_config(&graph, nullptr) >= 0;
}

std::unique_ptr<AudioTempo> AudioTempo::open(double speed, int rate, const AVChannelLayout& layout, AVSampleFormat in,
                                             AVSampleFormat out) {
    std::unique_ptr<AudioTempo> t(new AudioTempo);
    t->graph_.reset(avfilter_graph_alloc());
    if (!t->graph_) return nullptr;
    char described[128] = {};
    if (av_channel_layout_describe(&layout, described, sizeof described) < 0) return nullptr;
    const char* inName = av_get_sample_fmt_name(in);
    const char* outName = av_get_sample_fmt_name(out);
    if (!inName || !outName) return nullptr;
    const std::string args = "time_base=1/" + std::to_string(rate) + ":sample_rate=" + std::to_string(rate) +
                             ":sample_fmt=" + inName + ":channel_layout=" + described;
    if (avfilter_graph_create_filter(&t->source_, avfilter_get_by_name("abuffer"), "in", args.c_str(), nullptr,
                                     t->graph_.get()) < 0 ||
        avfilter_graph_create_filter(&t->sink_, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr,
                                     t->graph_.get()) < 0)
        return nullptr;
    const std::string chain = tempoChain(speed) + ",aformat=sample_fmts=" + outName;
    if (!linkFilterChain(*t->graph_, t->source_, t->sink_, chain.c_str())) return nullptr;
    return t;
}

bool AudioTempo::push(const AVFrame* frame) {
    return av_buffersrc_add_frame_flags(source_, const_cast<AVFrame*>(frame), AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
}

AudioTempo::Pulled AudioTempo::pull(AVFrame& out) {
    const int r = av_buffersink_get_frame(sink_, &out);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return Pulled::none;
    return r < 0 ? Pulled::failed : Pulled::frame;
}

std::unique_ptr<SampleTempo> SampleTempo::open(double speed, int rate, int channels) {
    std::unique_ptr<SampleTempo> s(new SampleTempo);
    s->rate_ = std::max(rate, 1);
    s->channels_ = std::clamp(channels, 1, 8);
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, s->channels_);
    s->tempo_ = AudioTempo::open(speed, s->rate_, layout, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_FLT);
    av_channel_layout_uninit(&layout);
    s->in_.reset(av_frame_alloc());
    s->out_.reset(av_frame_alloc());
    if (!s->tempo_ || !s->in_ || !s->out_) return nullptr;
    return s;
}

bool SampleTempo::stretch(std::span<const float> samples, bool end, std::vector<float>& out) {
    const int frames = int(samples.size() / size_t(channels_));
    if (frames > 0) {
        AVFrame& f = *in_;
        f.format = AV_SAMPLE_FMT_FLT;
        f.sample_rate = rate_;
        f.nb_samples = frames;
        av_channel_layout_default(&f.ch_layout, channels_);
        if (av_frame_get_buffer(&f, 0) < 0) return false;
        std::memcpy(f.data[0], samples.data(), size_t(frames) * size_t(channels_) * sizeof(float));
        f.pts = pts_;
        pts_ += frames;
        const bool pushed = tempo_->push(&f);
        av_frame_unref(&f);
        if (!pushed || !drain(out)) return false;
    }
    if (end) return tempo_->push(nullptr) && drain(out);
    return true;
}

bool SampleTempo::drain(std::vector<float>& out) {
    while (true) {
        switch (tempo_->pull(*out_)) {
        case AudioTempo::Pulled::none: return true;
        case AudioTempo::Pulled::failed: return false;
        case AudioTempo::Pulled::frame: break;
        }
        const auto* got = reinterpret_cast<const float*>(out_->data[0]);
        out.insert(out.end(), got, got + size_t(out_->nb_samples) * size_t(channels_));
        av_frame_unref(out_.get());
    }
}

}  // namespace ostrel
