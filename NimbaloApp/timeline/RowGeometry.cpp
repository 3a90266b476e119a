#include "NimbaloApp/timeline/RowGeometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace nimbalo {

namespace devicerow {

Chip chip(const TimelineScale& s, double start, double duration, double pw, double ph) {
    Chip c;
    c.x = s.x(start);
    c.width = std::max(s.x(start + duration) - c.x, kMinChip);
    c.thumb = pw > 0 ? std::min(pw * kHeight / std::max(ph, 1.0), c.width * 0.5) : 0;
    return c;
}

double moved(const TimelineScale& s, double origin, double translationX, double duration, const Neighbours& n,
             const MoveSnaps& snaps, const Defaults* settings) {
    const double wanted = std::max(origin + s.time(translationX), 0.0);
    std::vector<double> candidates{0, snaps.playhead, snaps.trimStart, snaps.primaryDuration};
    if (n.prevEnd) candidates.push_back(*n.prevEnd);
    if (n.nextStart) candidates.push_back(*n.nextStart - duration);
    const double snapped = s.snap(wanted, candidates, TimelineScale::kSnapThreshold, settings);
    const double lower = n.prevEnd.value_or(0);
    const double upper = n.nextStart ? *n.nextStart - duration : snapped;
    return std::max(lower, std::min(snapped, upper));
}

Trim trimmedLeading(const Trim& from, double dt, bool picture, const Neighbours& n) {
    const double room = from.start - n.prevEnd.value_or(0);
    const double source = picture ? from.start : std::min(from.sourceIn, from.start);
    dt = std::max(dt, -std::min(source, room));
    dt = std::min(dt, from.duration - kShortest);
    Trim t = from;
    t.start = from.start + dt;
    t.duration = std::max(from.duration - dt, kShortest);
    if (!picture) t.sourceIn = std::max(from.sourceIn + dt, 0.0);
    return t;
}

double trimmedTrailing(const Trim& from, double dt, double recording, std::optional<double> media,
                       const Neighbours& n) {
    double limit = std::max(recording, media.value_or(kUnknownMedia));
    if (n.nextStart) limit = std::min(limit, *n.nextStart - from.start);
    return std::min(std::max(from.duration + dt, kShortest), limit);
}

bool isPicture(const std::string& extension) {
    std::string e;
    for (char ch : extension)
        if (ch != '.') e += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    static const char* const kPictures[] = {"png", "jpg", "jpeg", "heic", "heif", "gif", "tif", "tiff", "bmp", "webp"};
    return std::any_of(std::begin(kPictures), std::end(kPictures), [&](const char* p) { return e == p; });
}

}  // namespace devicerow

namespace cardtiles {

Tiles tiles(const TimelineScale& s, double content, double intro, double outro, double trimStart, double trimEnd,
            double recording) {
    Tiles t;
    const double pps = s.pointsPerSecond();
    if (intro > 0) {
        const double lead = std::max(intro - 0.5, 0.0);
        t.intro = Span{-lead * pps, std::max(lead * pps - 2, 6.0)};
        const double to = trimStart + std::min(content, 0.5);
        t.introDissolve = Span{s.x(trimStart), std::max(s.x(to) - s.x(trimStart), 0.0)};
    }
    if (outro > 0) {
        const double overlap = std::min({outro, content / 2, 0.6});
        const double tail = outro - overlap;
        t.outro = Span{s.x(recording) + 2, std::max(tail * pps - 2, 6.0)};
        t.outroDissolve = Span{s.x(trimEnd - overlap), std::max(s.x(trimEnd) - s.x(trimEnd - overlap), 0.0)};
    }
    return t;
}

double dragged(bool intro, double length, double pointsPerSecond, double translationX) {
    const double dt = translationX / pointsPerSecond;
    const double v = intro ? length - dt : length + dt;
    if (!(v > kShortest)) return kShortest;
    return std::round(std::min(v, kLongest) * 10) / 10;
}

}  // namespace cardtiles

namespace coverrow {

double rowWidth(const TimelineScale& s, double recording) { return std::max(s.x(recording), 24.0); }

Block block(const TimelineScale& s, double a, double b) { return {s.x(a), std::max(s.x(b) - s.x(a), 2.0)}; }

double pictureWidth(double pw, double ph, double spanWidth) {
    return std::min(kHeight * pw / std::max(ph, 1.0), spanWidth);
}

double chipLeading(const TimelineScale& s, const std::vector<std::pair<double, double>>& spans,
                   std::optional<std::pair<double, double>> firstPicture) {
    if (spans.empty() || spans.front().first >= 0.05 || !firstPicture) return 12;
    const auto [a, b] = spans.front();
    return std::min(kHeight * firstPicture->first / std::max(firstPicture->second, 1.0), s.x(b) - s.x(a)) + 6;
}

double slid(const TimelineScale& s, double origin, double translationX) {
    double v = origin - s.time(translationX);
    if (std::fabs(v) < kSnap) v = 0;
    return std::min(kOffsetLimit, std::max(-kOffsetLimit, v));
}

double key(double start) { return std::round(start * 100) / 100; }

double wanted(double sourceTime, double offset) { return key(std::max(sourceTime + offset, 0.0)); }

}  // namespace coverrow

}  // namespace nimbalo
