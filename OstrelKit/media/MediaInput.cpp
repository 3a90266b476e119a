#include "OstrelKit/media/MediaInput.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "OstrelKit/media/VideoInfo.h"
#include "OstrelKit/platform/FileTypes.h"

namespace ostrel {

namespace {

// Quarter turns that show the picture upright, from the orientation the
// decoder found in the file (mirrored orientations are shown unmirrored).
uint32_t uprightTurns(const AVFrame& frame) {
    const AVFrameSideData* side = av_frame_get_side_data(&frame, AV_FRAME_DATA_DISPLAYMATRIX);
    if (!side || side->size < sizeof(DisplayMatrix)) return 0;
    DisplayMatrix m;
    std::memcpy(m.data(), side->data, sizeof m);
    const uint32_t clockwise = VideoInfo::make({1, 1}, m, 0).quarterTurns;
    return (4 - clockwise) % 4;
}

// The first frame of the stream, decoded.
Result<av::FramePtr, ExportError> firstFrame(AVFormatContext& input, int stream, AVCodecContext& codec,
                                             const std::filesystem::path& file) {
    av::PacketPtr packet(av_packet_alloc());
    av::FramePtr frame(av_frame_alloc());
    bool draining = false;
    if (packet && frame && av::decodeNext(input, stream, codec, *packet, *frame, draining) == av::Decoded::frame)
        return frame;
    return fail(ExportError::reader("cannot decode " + av::fileName(file)));
}

}  // namespace

bool MediaInput::isImage(const std::filesystem::path& file) { return FileTypes::isPicture(file); }

Result<std::shared_ptr<const VideoFrame>, ExportError> MediaInput::loadImage(
    const std::filesystem::path& file) {
    auto input = av::openInput(file);
    if (!input) return fail(input.error());
    const int stream = av::firstStream(**input, AVMEDIA_TYPE_VIDEO);
    if (stream < 0) return fail(ExportError::reader("cannot open " + av::fileName(file)));
    const AVCodecParameters& par = *(*input)->streams[stream]->codecpar;
    if (par.width <= 0 || par.height <= 0 || par.width > av::kMaxPictureSide ||
        par.height > av::kMaxPictureSide)
        return fail(ExportError::reader("cannot decode " + av::fileName(file)));
    auto codec = av::openDecoder(*(*input)->streams[stream], file, 1);
    if (!codec) return fail(codec.error());
    auto frame = firstFrame(**input, stream, **codec, file);
    if (!frame) return fail(frame.error());
    // The decoder may find a size the container did not announce.
    if ((*frame)->width > av::kMaxPictureSide || (*frame)->height > av::kMaxPictureSide)
        return fail(ExportError::reader("cannot decode " + av::fileName(file)));
    BgraConverter converter;
    auto picture = converter.convert(**frame);
    if (!picture) return fail(ExportError::reader("cannot decode " + av::fileName(file)));
    return turnedCounterclockwise(std::move(*picture), uprightTurns(**frame));
}

}  // namespace ostrel
