#include "OstrelKit/recording/PieceJoin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>

extern "C" {
#include <libavformat/avformat.h>
}

#include "OstrelKit/recording/SimulatorDevice.h"

namespace ostrel::PieceJoin {

namespace fs = std::filesystem;

namespace {

// The sample moved by `shift`; with `until`, lasting up to it when that is longer.
Placed retimed(size_t item, size_t index, const SampleTime& s, double shift, std::optional<double> until) {
    Placed p{item, index, s.pts + shift, s.duration};
    if (until && *until - p.pts > p.duration) p.duration = *until - p.pts;
    return p;
}

}  // namespace

std::vector<Placed> plan(const std::vector<Item>& items, double lasting) {
    std::vector<Placed> out;
    double end = 0;
    auto append = [&](Placed p) {
        end = std::max(end, p.pts + (std::isfinite(p.duration) ? p.duration : 0));
        out.push_back(p);
    };
    for (size_t j = 0; j < items.size(); ++j) {
        const Item& item = items[j];
        const double offset = end >= item.start ? end : item.start;
        const double stop = j + 1 < items.size() ? items[j + 1].start : lasting;
        std::optional<size_t> held;
        for (size_t k = 0; k < item.samples.size(); ++k) {
            const SampleTime& s = item.samples[k];
            if (item.cut && s.pts > *item.cut) continue;
            if (!held) {
                if (j == 0 && offset > kLeadIn) append(retimed(j, k, s, 0, offset));
            } else {
                append(retimed(j, *held, item.samples[*held], offset, std::nullopt));
            }
            held = k;
        }
        if (held) append(retimed(j, *held, item.samples[*held], offset, stop));
    }
    return out;
}

double writtenEnd(const std::vector<Placed>& placed) {
    double end = 0;
    for (const Placed& p : placed) end = std::max(end, p.pts + p.duration);
    return end;
}

std::optional<size_t> lastLit(const std::vector<double>& v) {
    if (v.empty()) return std::nullopt;
    const double peak = *std::max_element(v.begin(), v.end());
    if (!(peak > 0.03)) return std::nullopt;
    size_t i = 0;
    while (i < v.size() && v[i] < 0.87 * peak) ++i;
    if (i == 0) return 0;
    // Back in time from the nearly lit picture to the first steady pair, and
    // three pictures (0.1 s) further as a margin.
    for (size_t j = i; j + 1 < v.size(); ++j) {
        if (std::abs(v[j] - v[j + 1]) <= 0.004) return std::min(j + 3, v.size() - 1);
    }
    return i;
}

namespace {

const char* const kNotPutTogether = "The recording couldn't be put together.";

struct PieceInputCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
using Input = std::unique_ptr<AVFormatContext, PieceInputCloser>;

struct PiecePacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using Packet = std::unique_ptr<AVPacket, PiecePacketFree>;

// The piece opened at its first video stream; null when it cannot be read.
Input openPiece(const fs::path& file, int& stream) {
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) return nullptr;
    Input input(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0) return nullptr;
    stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) return nullptr;
    return input;
}

double seconds(int64_t value, AVRational base) { return double(value) * av_q2d(base); }

// The timings of a piece's video samples, in the order stored.
std::optional<std::vector<SampleTime>> timings(const fs::path& file) {
    int index = -1;
    Input input = openPiece(file, index);
    if (!input) return std::nullopt;
    const AVRational base = input->streams[index]->time_base;
    std::vector<SampleTime> out;
    Packet packet(av_packet_alloc());
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == index) {
            const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (pts != AV_NOPTS_VALUE)
                out.push_back({seconds(pts, base), packet->duration > 0 ? seconds(packet->duration, base) : 0});
        }
        av_packet_unref(packet.get());
    }
    return out;
}

struct Output {
    AVFormatContext* context = nullptr;
    bool opened = false;
    ~Output() {
        if (!context) return;
        if (opened) avio_closep(&context->pb);
        avformat_free_context(context);
    }
};

}  // namespace

std::array<int32_t, 9> quarterTurn(int height) {
    constexpr int32_t one = 1 << 16;  // 16.16 fixed point; the last column is 2.30
    return {0, one, 0, -one, 0, 0, int32_t(std::clamp(height, 0, 32767)) * one, 0, 1 << 30};
}

std::optional<double> length(const fs::path& file) {
    const auto samples = timings(file);
    if (!samples || samples->empty()) return std::nullopt;
    double first = samples->front().pts;
    double end = 0;
    for (const SampleTime& s : *samples) {
        first = std::min(first, s.pts);
        end = std::max(end, s.pts + s.duration);
    }
    return end - first;
}

void write(const std::vector<Source>& sources, double lasting, bool onItsSide, const fs::path& to) {
    if (sources.empty()) return;
    std::vector<Item> items;
    for (const Source& source : sources) {
        auto samples = timings(source.file);
        if (!samples) throw SimulatorError::failed(kNotPutTogether);
        items.push_back({std::move(*samples), source.start, source.cut});
    }
    const std::vector<Placed> placed = plan(items, lasting);

    int firstIndex = -1;
    Input first = openPiece(sources.front().file, firstIndex);
    if (!first) throw SimulatorError::failed(kNotPutTogether);
    Output out;
    if (avformat_alloc_output_context2(&out.context, nullptr, "mov", to.c_str()) < 0 || !out.context)
        throw SimulatorError::failed(kNotPutTogether);
    AVStream* stream = avformat_new_stream(out.context, nullptr);
    if (!stream || avcodec_parameters_copy(stream->codecpar, first->streams[firstIndex]->codecpar) < 0)
        throw SimulatorError::failed(kNotPutTogether);
    stream->codecpar->codec_tag = 0;
    stream->time_base = {1, 600};
    if (onItsSide) {
        auto* matrix = reinterpret_cast<int32_t*>(
            av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
        if (!matrix) throw SimulatorError::failed(kNotPutTogether);
        const auto turn = quarterTurn(first->streams[firstIndex]->codecpar->height);
        std::copy(turn.begin(), turn.end(), matrix);
    }
    first.reset();
    if (avio_open(&out.context->pb, to.c_str(), AVIO_FLAG_WRITE) < 0) throw SimulatorError::failed(kNotPutTogether);
    out.opened = true;
    if (avformat_write_header(out.context, nullptr) < 0) throw SimulatorError::failed(kNotPutTogether);

    auto ticks = [&](double t) { return av_rescale_q(llround(t * 600), {1, 600}, stream->time_base); };
    int64_t lastDts = INT64_MIN;
    size_t next = 0;
    for (size_t j = 0; j < sources.size(); ++j) {
        int index = -1;
        Input input = openPiece(sources[j].file, index);
        if (!input) throw SimulatorError::failed(kNotPutTogether);
        const AVRational base = input->streams[index]->time_base;
        Packet packet(av_packet_alloc());
        size_t k = 0;
        while (next < placed.size() && placed[next].item == j && av_read_frame(input.get(), packet.get()) >= 0) {
            if (packet->stream_index != index) {
                av_packet_unref(packet.get());
                continue;
            }
            const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (pts == AV_NOPTS_VALUE) {
                av_packet_unref(packet.get());
                continue;
            }
            // Every placed copy of this sample, in order: a lead-in, then itself.
            while (next < placed.size() && placed[next].item == j && placed[next].sample == k) {
                const Placed& p = placed[next++];
                Packet copy(av_packet_clone(packet.get()));
                if (!copy) throw SimulatorError::failed(kNotPutTogether);
                const double shift = p.pts - seconds(pts, base);
                const double dts = packet->dts != AV_NOPTS_VALUE ? seconds(packet->dts, base) + shift : p.pts;
                copy->stream_index = 0;
                copy->pts = ticks(p.pts);
                copy->dts = std::max(ticks(dts), lastDts == INT64_MIN ? INT64_MIN : lastDts + 1);
                copy->dts = std::min(copy->dts, copy->pts);
                copy->duration = std::max<int64_t>(0, ticks(p.pts + p.duration) - copy->pts);
                copy->pos = -1;
                lastDts = copy->dts;
                if (av_interleaved_write_frame(out.context, copy.get()) < 0)
                    throw SimulatorError::failed(kNotPutTogether);
            }
            ++k;
            av_packet_unref(packet.get());
        }
        // Samples the reader no longer gave are left out.
        while (next < placed.size() && placed[next].item == j) ++next;
    }
    if (av_write_trailer(out.context) < 0) throw SimulatorError::failed(kNotPutTogether);
}

}  // namespace ostrel::PieceJoin
