#include "OstrelKit/media/FFmpeg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "OstrelKit/platform/SafeFs.h"
#include "base/Num.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/dict.h>
}

namespace ostrel::av {

std::string errorText(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

std::string fileName(const std::filesystem::path& file) { return file.filename().string(); }

Result<InputPtr, ExportError> openInput(const std::filesystem::path& file, int64_t maxPixels) {
    const auto refused = [&] { return fail(ExportError::reader("cannot open " + fileName(file))); };
    // A FIFO or a device would block the demuxer or never end.
    if (!SafeFs::checkReadable(file, kMaxMediaBytes)) return refused();
    // An explicit protocol keeps a path such as "http:x" or "concat:a|b" a
    // plain file name; the whitelist also covers files a demuxer opens itself.
    const std::string url = "file:" + file.string();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // A picture's name is its name, never a numbered sequence pattern.
    av_dict_set(&options, "pattern_type", "none", 0);
    AVFormatContext* raw = nullptr;
    const int opened = avformat_open_input(&raw, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return refused();
    InputPtr input(raw);
    std::vector<AVDictionary*> probe(input->nb_streams, nullptr);
    if (maxPixels > 0)
        for (AVDictionary*& d : probe) av_dict_set_int(&d, "max_pixels", maxPixels, 0);
    const int found = avformat_find_stream_info(input.get(), maxPixels > 0 ? probe.data() : nullptr);
    for (AVDictionary*& d : probe) av_dict_free(&d);
    if (found < 0) return refused();
    return input;
}

int firstStream(const AVFormatContext& input, AVMediaType kind) {
    for (unsigned i = 0; i < input.nb_streams; ++i) {
        const AVStream& s = *input.streams[i];
        if (s.codecpar->codec_type != kind) continue;
        if (kind == AVMEDIA_TYPE_VIDEO && (s.disposition & AV_DISPOSITION_ATTACHED_PIC)) continue;
        return int(i);
    }
    return -1;
}

int decoderThreads(Reading reading) {
    constexpr int kMostThreads = 4;
    if (reading == Reading::oneAtATime) return 1;
    return std::clamp(av_cpu_count(), 1, kMostThreads);
}

Result<CodecPtr, ExportError> openDecoder(const AVStream& stream, const std::filesystem::path& file,
                                          int threads) {
    const auto refused = [&] { return fail(ExportError::reader("cannot decode " + fileName(file))); };
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) return refused();
    CodecPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx) return refused();
    if (avcodec_parameters_to_context(ctx.get(), stream.codecpar) < 0) return refused();
    ctx->pkt_timebase = stream.time_base;
    ctx->thread_count = threads;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return refused();
    return ctx;
}

Decoded decodeNext(AVFormatContext& input, int stream, AVCodecContext& codec, AVPacket& packet, AVFrame& frame,
                   bool& draining) {
    while (true) {
        int r = avcodec_receive_frame(&codec, &frame);
        if (r == 0) return Decoded::frame;
        if (r == AVERROR_EOF) return Decoded::end;
        if (r == AVERROR_INVALIDDATA) continue;  // a damaged frame is skipped
        if (r != AVERROR(EAGAIN) || draining) return Decoded::failed;

        r = av_read_frame(&input, &packet);
        if (r == AVERROR_EOF || (r < 0 && input.pb && avio_feof(input.pb))) {
            draining = true;
            if (avcodec_send_packet(&codec, nullptr) < 0) return Decoded::failed;
            continue;
        }
        if (r < 0) return Decoded::failed;
        if (packet.stream_index == stream) r = avcodec_send_packet(&codec, &packet);
        av_packet_unref(&packet);
        if (r < 0 && r != AVERROR_INVALIDDATA) return Decoded::failed;
    }
}

std::optional<double> keyFrameAtOrBefore(AVStream& stream, double time) {
    // The time base is the file's: a tiny one makes the quotient huge.
    const auto ts = base::num::sat_cast<int64_t>(std::floor(time / av_q2d(stream.time_base)));
    const AVIndexEntry* key = avformat_index_get_entry_from_timestamp(&stream, ts, AVSEEK_FLAG_BACKWARD);
    if (!key) return std::nullopt;
    return seconds(key->timestamp, stream.time_base);
}

std::optional<int64_t> seekBefore(AVFormatContext& input, int stream, AVCodecContext& codec, double time) {
    const AVStream* st = input.streams[stream];
    const int64_t start = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
    const auto ts = std::max(start, base::num::sat_cast<int64_t>(std::floor(time / av_q2d(st->time_base))));
    if (av_seek_frame(&input, stream, ts, AVSEEK_FLAG_BACKWARD) < 0) return std::nullopt;
    avcodec_flush_buffers(&codec);
    return ts;
}

}  // namespace ostrel::av
