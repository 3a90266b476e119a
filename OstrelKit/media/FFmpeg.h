#pragma once
// FFmpeg's C API with an owner for every context, and the few helpers every
// reader shares: opening a local file and finding its first stream of a kind.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/media/ExportError.h"

namespace ostrel::av {

struct InputDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct OutputDeleter {
    void operator()(AVFormatContext* c) const {
        if (c && c->pb && !(c->oformat->flags & AVFMT_NOFILE)) avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputDeleter>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleDeleter>;

// Pictures and video frames wider or taller than this are refused before
// they are decoded: a small file can claim a huge picture.
inline constexpr int kMaxPictureSide = 16384;

// Media files read from outside are regular files of at most this size.
inline constexpr uint64_t kMaxMediaBytes = uint64_t{1} << 40;

// FFmpeg's own text for an error code.
std::string errorText(int code);

// The name shown in error messages: the file's last path component.
std::string fileName(const std::filesystem::path& file);

// Opens a local regular file and reads its stream facts. Only the file protocol is
// allowed, so a stored path can never make the reader fetch a URL or read
// through another protocol. Fails with `reader` "cannot open <name>".
// maxPixels > 0 holds the decoding that finds the stream facts to pictures of
// at most that many pixels (larger ones are left without a size).
Result<InputPtr, ExportError> openInput(const std::filesystem::path& file, int64_t maxPixels = 0);

// Index of the first stream of that kind (cover pictures of audio files do
// not count as video); -1 when there is none.
int firstStream(const AVFormatContext& input, AVMediaType kind);

// How a reader asks for its frames: a stream of them one after another
// (playing, an export), or one at a time with pauses between (the paused
// picture, a frame step, a filmstrip's pictures).
enum class Reading : uint8_t { stream, oneAtATime };

// The threads a reader's decoder decodes on. Each frame thread holds pictures
// and a copy of the decoder's state of its own (a 4K picture is 12 MB) and
// only helps while frames follow one another, so a stream takes a few, not
// one a core as FFmpeg would, and a reader of single frames one.
int decoderThreads(Reading reading = Reading::stream);

// A decoder for a stream, opened; fails with `reader` "cannot decode <name>".
Result<CodecPtr, ExportError> openDecoder(const AVStream& stream, const std::filesystem::path& file,
                                          int threads);

enum class Decoded { frame, end, failed };

// The next frame of `stream` into `frame`, reading packets as the decoder
// asks for them; the one decode loop every reader uses. A damaged frame or
// packet is skipped; at the end of the input (or a read that stops at the
// end of the file) the decoder is drained. `draining` belongs to the caller
// and is reset when it seeks.
Decoded decodeNext(AVFormatContext& input, int stream, AVCodecContext& codec, AVPacket& packet, AVFrame& frame,
                   bool& draining);

// Seconds of a timestamp in a stream's time base.
inline double seconds(int64_t ts, AVRational base) { return double(ts) * av_q2d(base); }

// The time of the last key frame at or before `time` that the stream's index
// knows of.
std::optional<double> keyFrameAtOrBefore(AVStream& stream, double time);

// Seeks `stream` to the key frame at or before `time` (never before the
// stream's start) and empties the decoder; answers the timestamp sought, or
// nothing when the seek failed.
std::optional<int64_t> seekBefore(AVFormatContext& input, int stream, AVCodecContext& codec, double time);

}  // namespace ostrel::av
