#include "OstrelKit/recording/MacWindowMovie.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

extern "C" {
#include <libavutil/opt.h>
}

#include "OstrelKit/media/FFmpeg.h"

namespace ostrel {

namespace fs = std::filesystem;

namespace {

// Ticks of the movie's clock: 1/60 s is 100 of them.
constexpr AVRational kWindowMovieTimeBase{1, 6000};

class H264WindowWriter final : public WindowMovieWriter {
public:
    explicit H264WindowWriter(fs::path url) : url_(std::move(url)) {
        AVFormatContext* context = nullptr;
        const int made = avformat_alloc_output_context2(&context, nullptr, "mov", url_.string().c_str());
        if (made < 0 || !context)
            throw std::runtime_error("The movie " + av::fileName(url_) + " couldn't be made: " + av::errorText(made) +
                                     ".");
        output_.reset(context);
    }

    ~H264WindowWriter() override {
        {
            // Dropped while writing: what is written so far stays, as after a crash.
            std::lock_guard<std::mutex> l(lock_);
            if (status_ == Status::writing) status_ = Status::cancelled;
        }
        wake_.notify_all();
        joinEncoder();
        if (scale_) sws_freeContext(scale_);
    }

    bool addVideo(const Video& video) override {
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec || video.width < 2 || video.height < 2) return false;
        av::CodecPtr c(avcodec_alloc_context3(codec));
        if (!c) return false;
        c->width = video.width;
        c->height = video.height;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = kWindowMovieTimeBase;
        c->framerate = AVRational{60, 1};
        c->bit_rate = video.bitRate;
        c->gop_size = 120;
        // Packets leave in presentation order, so each one's length is known
        // from the next, and the last one's from the end of the take.
        c->max_b_frames = 0;
        c->profile = FF_PROFILE_H264_HIGH;
        c->color_primaries = AVCOL_PRI_BT709;
        c->color_trc = AVCOL_TRC_BT709;
        c->colorspace = AVCOL_SPC_BT709;
        c->color_range = AVCOL_RANGE_MPEG;
        av_opt_set(c->priv_data, "profile", "high", 0);
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        if (output_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(c.get(), codec, nullptr) < 0) return false;
        AVStream* stream = avformat_new_stream(output_.get(), nullptr);
        if (!stream || avcodec_parameters_from_context(stream->codecpar, c.get()) < 0) return false;
        stream->time_base = kWindowMovieTimeBase;
        stream_ = stream;
        codec_ = std::move(c);
        video_ = video;
        return true;
    }

    bool startWriting() override {
        std::lock_guard<std::mutex> l(lock_);
        if (!codec_ || status_ != Status::unknown) return fail("the movie has no video");
        const int opened = avio_open(&output_->pb, url_.string().c_str(), AVIO_FLAG_WRITE);
        if (opened < 0) return fail(av::errorText(opened));
        AVDictionary* options = nullptr;
        // Fragments from each key frame on: a take cut short stays playable.
        av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
        // Each fragment goes to the file as it is made, not when the output's
        // buffer fills: a still window codes so small that would take seconds.
        output_->flush_packets = 1;
        const int header = avformat_write_header(output_.get(), &options);
        av_dict_free(&options);
        if (header < 0) {
            avio_closep(&output_->pb);
            return fail(av::errorText(header));
        }
        status_ = Status::writing;
        encoder_ = std::thread([this] { encodeLoop(); });
        return true;
    }

    void startSession(double t) override {
        std::lock_guard<std::mutex> l(lock_);
        zero_ = t;
    }

    bool isReadyForMoreMediaData() const override {
        std::lock_guard<std::mutex> l(lock_);
        return status_ == Status::writing && !pending_ && !finishing_;
    }

    bool append(const WindowFrame& frame) override {
        {
            std::lock_guard<std::mutex> l(lock_);
            if (status_ != Status::writing || pending_ || finishing_) return false;
            pending_ = frame;
        }
        wake_.notify_all();
        return true;
    }

    bool finish(double end) override {
        {
            std::lock_guard<std::mutex> l(lock_);
            if (status_ != Status::writing || finishing_) return false;
            finishing_ = true;
            end_ = end;
        }
        wake_.notify_all();
        joinEncoder();
        std::lock_guard<std::mutex> l(lock_);
        return status_ == Status::completed;
    }

    void cancelWriting() override {
        {
            std::lock_guard<std::mutex> l(lock_);
            if (status_ != Status::writing) return;
            status_ = Status::cancelled;
        }
        wake_.notify_all();
        joinEncoder();
        if (output_->pb) avio_closep(&output_->pb);
    }

    Status status() const override {
        std::lock_guard<std::mutex> l(lock_);
        return status_;
    }

    std::optional<std::string> error() const override {
        std::lock_guard<std::mutex> l(lock_);
        return error_;
    }

private:
    bool fail(std::string text) {
        status_ = Status::failed;
        error_ = std::move(text);
        return false;
    }

    void joinEncoder() {
        std::lock_guard<std::mutex> l(joinLock_);
        if (encoder_.joinable()) encoder_.join();
    }

    void encodeLoop() {
        for (;;) {
            std::optional<WindowFrame> frame;
            double zero = 0, end = 0;
            {
                std::unique_lock<std::mutex> l(lock_);
                wake_.wait(l, [&] { return pending_ || finishing_ || status_ != Status::writing; });
                if (status_ != Status::writing) return;
                zero = zero_;
                end = end_;
                if (pending_) {
                    frame = std::move(pending_);
                    pending_.reset();
                }
            }
            if (frame) {
                encode(*frame, zero);
                continue;
            }
            complete(end, zero);
            return;
        }
    }

    void encode(const WindowFrame& frame, double zero) {
        if (frame.format < 0 || !frame.pixels || frame.width <= 0 || frame.height <= 0) return;
        if (size_t(frame.stride) * size_t(frame.height) > frame.pixels->size()) return;
        const int64_t pts = std::llround((frame.t - zero) * kWindowMovieTimeBase.den);
        if (lastPts_ && pts <= *lastPts_) return;
        scale_ = sws_getCachedContext(scale_, frame.width, frame.height, AVPixelFormat(frame.format), video_.width,
                                      video_.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale_) return;
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(scale_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
        av::FramePtr picture(av_frame_alloc());
        picture->width = video_.width;
        picture->height = video_.height;
        picture->format = AV_PIX_FMT_YUV420P;
        picture->color_primaries = AVCOL_PRI_BT709;
        picture->color_trc = AVCOL_TRC_BT709;
        picture->colorspace = AVCOL_SPC_BT709;
        picture->color_range = AVCOL_RANGE_MPEG;
        if (av_frame_get_buffer(picture.get(), 0) < 0) return;
        const uint8_t* source[4] = {frame.pixels->data(), nullptr, nullptr, nullptr};
        const int strides[4] = {frame.stride, 0, 0, 0};
        sws_scale(scale_, source, strides, 0, frame.height, picture->data, picture->linesize);
        picture->pts = pts;
        lastPts_ = pts;
        if (avcodec_send_frame(codec_.get(), picture.get()) < 0) return;
        drain();
    }

    void drain() {
        for (;;) {
            av::PacketPtr packet(av_packet_alloc());
            if (avcodec_receive_packet(codec_.get(), packet.get()) < 0) return;
            if (held_) {
                held_->duration = std::max<int64_t>(1, packet->pts - held_->pts);
                write(std::move(held_));
            }
            held_ = std::move(packet);
        }
    }

    void write(av::PacketPtr packet) {
        packet->stream_index = stream_->index;
        av_packet_rescale_ts(packet.get(), kWindowMovieTimeBase, stream_->time_base);
        const int written = av_interleaved_write_frame(output_.get(), packet.get());
        if (written < 0 && !writeError_) writeError_ = av::errorText(written);
    }

    // Flushes the encoder; the last frame lasts until `end`.
    void complete(double end, double zero) {
        avcodec_send_frame(codec_.get(), nullptr);
        drain();
        if (held_) {
            const int64_t endPts = std::llround((end - zero) * kWindowMovieTimeBase.den);
            held_->duration = std::max<int64_t>(1, endPts - held_->pts);
            write(std::move(held_));
        }
        const int trailer = av_write_trailer(output_.get());
        if (trailer < 0 && !writeError_) writeError_ = av::errorText(trailer);
        avio_closep(&output_->pb);
        std::lock_guard<std::mutex> l(lock_);
        if (writeError_) {
            status_ = Status::failed;
            error_ = writeError_;
        } else {
            status_ = Status::completed;
        }
    }

    fs::path url_;
    av::OutputPtr output_;
    av::CodecPtr codec_;
    AVStream* stream_ = nullptr;
    Video video_;

    mutable std::mutex lock_;
    std::condition_variable wake_;
    Status status_ = Status::unknown;
    std::optional<std::string> error_;
    std::optional<WindowFrame> pending_;
    bool finishing_ = false;
    double zero_ = 0;
    double end_ = 0;

    std::mutex joinLock_;
    std::thread encoder_;

    // The encoder thread's own.
    SwsContext* scale_ = nullptr;
    std::optional<int64_t> lastPts_;
    av::PacketPtr held_;
    std::optional<std::string> writeError_;
};

}  // namespace

std::shared_ptr<WindowMovieWriter> makeWindowMovieWriter(const fs::path& url) {
    return std::make_shared<H264WindowWriter>(url);
}

}  // namespace ostrel
