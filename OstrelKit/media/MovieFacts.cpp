#include "OstrelKit/media/MovieFacts.h"

#include "OstrelKit/media/FFmpeg.h"

namespace ostrel {

Result<MovieFacts, ExportError> MovieFacts::load(const std::filesystem::path& file) {
    auto input = av::openInput(file);
    if (!input) return fail(input.error());
    const AVFormatContext& in = **input;
    MovieFacts facts;
    if (in.duration != AV_NOPTS_VALUE && in.duration > 0) facts.duration = double(in.duration) / AV_TIME_BASE;
    facts.hasSound = av::firstStream(in, AVMEDIA_TYPE_AUDIO) >= 0;
    const int video = av::firstStream(in, AVMEDIA_TYPE_VIDEO);
    if (video < 0) return facts;
    const AVStream& s = *in.streams[video];
    facts.hasVideo = true;
    facts.size = naturalSize(s);
    facts.transform = displayMatrix(s);
    facts.info = VideoInfo::make(facts.size, facts.transform, streamDuration(s, facts.duration));
    AVRational rate = s.avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = s.r_frame_rate;
    if (rate.num > 0 && rate.den > 0) facts.frameRate = av_q2d(rate);
    if (s.start_time != AV_NOPTS_VALUE) facts.videoStart = av::seconds(s.start_time, s.time_base);
    if (facts.duration <= 0) facts.duration = facts.info.duration;
    return facts;
}

}  // namespace ostrel
