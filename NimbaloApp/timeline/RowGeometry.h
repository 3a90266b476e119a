#pragma once
// Where the device clips, the card tiles and the cover row's spans lie on a
// timeline scale, and what their drags write: plain arithmetic the row
// widgets call on every change, so the limits are tested without a window.
// x is content x (time 0 at 0), in points.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

class Defaults;

namespace devicerow {

constexpr double kHeight = 44;
constexpr double kMinChip = 24;
constexpr double kShortest = 0.25;      // seconds a trim leaves at least
constexpr double kUnknownMedia = 60;    // a clip's media length when the preview has none

struct Chip {
    double x = 0;
    double width = 0;
    double thumb = 0;  // the poster's width, at most half the chip
};
// A clip's chip; the poster is pw x ph pixels (0 wide for none).
Chip chip(const TimelineScale& s, double start, double duration, double pw, double ph);

// A clip's neighbours in its row.
struct Neighbours {
    std::optional<double> prevEnd;
    std::optional<double> nextStart;
};

// The start a move drag gives: snapped within 8 points to 0, the playhead,
// the trim start, the main media's end and the neighbours' edges, then kept
// between the previous clip's end (or 0) and where it would meet the next.
struct MoveSnaps {
    double playhead = 0;
    double trimStart = 0;
    double primaryDuration = 0;
};
double moved(const TimelineScale& s, double origin, double translationX, double duration, const Neighbours& n,
             const MoveSnaps& snaps, const Defaults* settings);

struct Trim {
    double start = 0;
    double duration = 0;
    double sourceIn = 0;
};
// The leading edge dragged by dt seconds: a video stops at its source's
// start, any clip at 0 and the previous clip's end; never under 0.25 s.
Trim trimmedLeading(const Trim& from, double dt, bool picture, const Neighbours& n);
// The trailing edge: stops at the next clip and at the longer of the
// recording and the clip's media (60 s when unknown).
double trimmedTrailing(const Trim& from, double dt, double recording, std::optional<double> media,
                       const Neighbours& n);
// Whether a file's extension names a picture.
bool isPicture(const std::string& extension);

}  // namespace devicerow

namespace cardtiles {

constexpr double kShortest = 1.5;
constexpr double kLongest = 6;

struct Span {
    double x = 0;
    double width = 0;
};
struct Tiles {
    std::optional<Span> intro, outro;
    std::optional<Span> introDissolve, outroDissolve;
};
// The tiles and dissolves for cards of `intro` / `outro` seconds (0: not
// shown) over `content` seconds of trimmed recording.
Tiles tiles(const TimelineScale& s, double content, double intro, double outro, double trimStart, double trimEnd,
            double recording);
// A card's length after its outer edge moved by `translationX` points from
// where the drag began (left lengthens the intro, right the outro): at least
// 1.5 s, at most 6, in steps of 0.1 s.
double dragged(bool intro, double length, double pointsPerSecond, double translationX);

}  // namespace cardtiles

namespace coverrow {

constexpr double kHeight = 44;
constexpr double kMaxPicture = 240;  // pixels either way
constexpr double kOffsetLimit = 10;
constexpr double kSnap = 0.04;

struct Block {
    double x = 0;
    double width = 0;
};
double rowWidth(const TimelineScale& s, double recording);
Block block(const TimelineScale& s, double a, double b);
// A picture's drawn width in a span `spanWidth` wide.
double pictureWidth(double pw, double ph, double spanWidth);
// The chip's leading inset: 6 pt right of the first span's picture when
// that span starts before 0.05 s and has one, else 12.
double chipLeading(const TimelineScale& s, const std::vector<std::pair<double, double>>& spans,
                   std::optional<std::pair<double, double>> firstPicture);
// The offset a slide gives: within 0.04 s of 0 snaps to 0, kept within ±10.
double slid(const TimelineScale& s, double origin, double translationX);
// The key a span's picture is kept under: its start rounded to 0.01.
double key(double start);
// The cover recording's time for a span whose start maps to source time s.
double wanted(double sourceTime, double offset);

}  // namespace coverrow

}  // namespace nimbalo
