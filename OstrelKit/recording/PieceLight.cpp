// When a recorded piece's screen is lit, from a few small pictures of it, and
// turning a portrait movie by its header. The pieces come from the
// simulator's recorder, one video track each.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <system_error>

extern "C" {
#include <libavformat/avformat.h>
}

#include "OstrelKit/media/FrameReader.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/recording/PieceJoin.h"
#include "OstrelKit/recording/SimulatorRecording.h"

namespace ostrel::PieceJoin {

namespace fs = std::filesystem;

namespace {

// A picture shrunk within `largest` x `largest` by averaging, as RGB bytes;
// a picture that fits already is taken as it is.
std::vector<uint8_t> lightShrunk(const VideoFrame& frame, int largest) {
    const int w = frame.width();
    const int h = frame.height();
    if (w <= 0 || h <= 0) return {};
    const double scale = std::min({1.0, double(largest) / w, double(largest) / h});
    const int ow = std::max(1, int(std::lround(w * scale)));
    const int oh = std::max(1, int(std::lround(h * scale)));
    std::vector<uint8_t> out(size_t(ow) * size_t(oh) * 3);
    for (int oy = 0; oy < oh; ++oy) {
        const int y0 = int(int64_t(oy) * h / oh);
        const int y1 = std::max(y0 + 1, int(int64_t(oy + 1) * h / oh));
        for (int ox = 0; ox < ow; ++ox) {
            const int x0 = int(int64_t(ox) * w / ow);
            const int x1 = std::max(x0 + 1, int(int64_t(ox + 1) * w / ow));
            uint64_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const uint8_t* px = frame.row(y) + size_t(x0) * 4;
                for (int x = x0; x < x1; ++x, px += 4) {
                    sum[0] += px[2];  // BGRA
                    sum[1] += px[1];
                    sum[2] += px[0];
                }
            }
            const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            uint8_t* o = out.data() + (size_t(oy) * size_t(ow) + size_t(ox)) * 3;
            for (int c = 0; c < 3; ++c) o[c] = uint8_t((sum[c] + n / 2) / n);
        }
    }
    return out;
}

// The picture showing at `t`, shrunk; empty when none can be made.
std::vector<uint8_t> lightStill(FrameReader& reader, double t, int largest) {
    auto frame = reader.frameAt(t);
    if (!frame.ok() || !*frame) return {};
    return lightShrunk(**frame, largest);
}

}  // namespace

std::optional<double> lastLit(const fs::path& file, double length) {
    auto reader = FrameReader::open(file);
    if (!reader.ok()) return std::nullopt;
    // The last two seconds at the recorder's 30 a second, read forwards (the
    // reader then decodes each picture once) and ordered newest first.
    std::vector<double> instants;
    for (int k = 60; k >= 0; --k) {
        const double t = length - k / 30.0;
        if (t >= 0) instants.push_back(t);
    }
    std::vector<double> values;
    std::vector<double> at;
    for (const double t : instants) {
        const std::vector<uint8_t> rgb = lightStill(**reader, t, 48);
        if (rgb.empty()) continue;
        uint64_t sum = 0;
        for (const uint8_t c : rgb) sum += c;
        values.push_back(double(sum) / (double(rgb.size() / 3) * 765.0));
        at.push_back(t);
    }
    std::reverse(values.begin(), values.end());
    std::reverse(at.begin(), at.end());
    const std::optional<size_t> i = lastLit(values);
    if (!i || *i == 0) return std::nullopt;
    return at[*i];
}

std::optional<double> firstLit(const fs::path& file, double length) {
    if (!(length > 0)) return 0.0;
    auto reader = FrameReader::open(file);
    bool dark = false;
    for (double t = 0;;) {
        if (reader.ok()) {
            const std::vector<uint8_t> rgb = lightStill(**reader, t, 96);
            if (!rgb.empty()) {
                if (*std::max_element(rgb.begin(), rgb.end()) > 20) return t;
                dark = true;
            }
        }
        t += t < 15 ? 0.05 : 0.25;
        if (!(t < length)) break;
    }
    if (dark) return std::nullopt;
    return 0.0;
}

void turnUpright(const fs::path& file) {
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) return;
    av::InputPtr input(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0) return;
    const int video = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0) return;
    const AVCodecParameters* par = raw->streams[video]->codecpar;
    if (!(par->width < par->height)) return;

    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const char* format = ext == ".mp4" ? "mp4" : "mov";
    // Written beside and put in place whole; a failed turn leaves the file as it was.
    auto part = SafeFs::PartFile::create(file);
    if (!part) return;
    const fs::path& temp = part->path();

    bool written = false;
    {
        AVFormatContext* outRaw = nullptr;
        if (avformat_alloc_output_context2(&outRaw, nullptr, format, temp.c_str()) < 0 || !outRaw) return;
        av::OutputPtr out(outRaw);
        // Input stream index to output stream index; sound and picture only.
        std::vector<int> mapped(raw->nb_streams, -1);
        for (unsigned s = 0; s < raw->nb_streams; ++s) {
            const AVStream* in = raw->streams[s];
            const AVMediaType type = in->codecpar->codec_type;
            if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO) continue;
            AVStream* st = avformat_new_stream(outRaw, nullptr);
            if (!st || avcodec_parameters_copy(st->codecpar, in->codecpar) < 0) return;
            st->codecpar->codec_tag = 0;
            st->time_base = in->time_base;
            for (int d = 0; d < in->nb_side_data; ++d) {
                const AVPacketSideData& side = in->side_data[d];
                if (side.type == AV_PKT_DATA_DISPLAYMATRIX) continue;
                uint8_t* copy = av_stream_new_side_data(st, side.type, side.size);
                if (!copy) return;
                std::copy(side.data, side.data + side.size, copy);
            }
            if (int(s) == video) {
                auto* matrix = reinterpret_cast<int32_t*>(
                    av_stream_new_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
                if (!matrix) return;
                const auto turn = quarterTurn(par->height);
                std::copy(turn.begin(), turn.end(), matrix);
            }
            mapped[s] = st->index;
        }
        if (avio_open(&outRaw->pb, temp.c_str(), AVIO_FLAG_WRITE) < 0) return;
        if (avformat_write_header(outRaw, nullptr) < 0) return;
        av::PacketPtr packet(av_packet_alloc());
        bool ok = true;
        while (ok && av_read_frame(raw, packet.get()) >= 0) {
            const int to = mapped[size_t(packet->stream_index)];
            if (to >= 0) {
                av_packet_rescale_ts(packet.get(), raw->streams[packet->stream_index]->time_base,
                                     outRaw->streams[to]->time_base);
                packet->stream_index = to;
                packet->pos = -1;
                ok = av_interleaved_write_frame(outRaw, packet.get()) >= 0;
            }
            av_packet_unref(packet.get());
        }
        written = ok && av_write_trailer(outRaw) >= 0;
    }
    input.reset();
    if (written) (void)part->commit();
}

void moveFolds(std::vector<DeviceFold>& folds, const std::vector<Lit>& pieces) {
    std::optional<bool> remembered;
    for (const Lit& p : pieces) {
        if (!p.first) continue;
        if (remembered && *remembered != p.inner) {
            const double lit = p.start + *p.first;
            for (auto m = folds.rbegin(); m != folds.rend(); ++m) {
                const std::optional<bool> shows = SimulatorRecording::lights(m->ruvi);
                if (m->at > lit || !shows) continue;
                if (*shows == p.inner) m->at = std::max(m->at, lit - 0.35);
                break;
            }
        }
        remembered = p.inner;
    }
}

std::vector<bool> shown(const std::vector<Lit>& pieces) {
    bool innerLit = false;
    bool coverLit = false;
    for (const Lit& p : pieces)
        if (p.first) (p.inner ? innerLit : coverLit) = true;
    std::vector<bool> out;
    for (const Lit& p : pieces) out.push_back(p.first.has_value() || !(p.inner ? innerLit : coverLit));
    return out;
}

}  // namespace ostrel::PieceJoin
