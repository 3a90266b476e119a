#pragma once
// The time line of a movie joined from the pieces of one screen, worked out
// over sample timings alone (the samples themselves are copied, never
// decoded): each piece from its start, or later when the piece before ran
// past it; its last picture held to the next piece or the end; the first
// picture held from 0 when the first piece starts later. And where a piece's
// dark tail begins, from the brightness of its last pictures.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "OstrelKit/timeline/DeviceMarkers.h"

namespace ostrel::PieceJoin {

struct SampleTime {
    double pts = 0;       // seconds in the piece's own time
    double duration = 0;  // 0 when the sample gives none
};

struct Item {
    std::vector<SampleTime> samples;  // in presentation order
    double start = 0;                 // seconds on the recording's time line
    std::optional<double> cut;        // samples presented after it are dropped
};

// One sample of the output: which sample of which item, and its new timing.
struct Placed {
    size_t item = 0;
    size_t sample = 0;
    double pts = 0;
    double duration = 0;
    bool operator==(const Placed&) const = default;
};

// Pieces starting no more than this late get no lead-in.
inline constexpr double kLeadIn = 0.05;

std::vector<Placed> plan(const std::vector<Item>& items, double lasting);
// The end of the written samples (latest pts + duration).
double writtenEnd(const std::vector<Placed>& placed);

// Over brightness values ordered newest first: the position of the trimming
// point, absent when the whole end is dark; 0 when nothing is to be cut.
std::optional<size_t> lastLit(const std::vector<double>& newestFirst);

// One piece file of a screen, as the writer takes it.
struct Source {
    std::filesystem::path file;
    double start = 0;
    std::optional<double> cut;
};

// The length in seconds of a piece's first video track; absent when the
// file cannot be read or has no video.
std::optional<double> length(const std::filesystem::path& file);

// A track's display matrix that turns its picture, `height` pixels high, a
// quarter turn clockwise: (x, y) is shown at (height - y, x).
std::array<int32_t, 9> quarterTurn(int height);

// Writes one QuickTime movie of the pieces on the time line, copying their
// samples (never decoding); `onItsSide` turns the picture a quarter turn
// clockwise in the header. No sources: no file. Throws SimulatorError.
void write(const std::vector<Source>& sources, double lasting, bool onItsSide, const std::filesystem::path& to);

// Where a piece's dark or dimming tail begins: the last steadily lit instant
// of its final two seconds, judged on pictures shrunk within 48 x 48. Absent
// when nothing is to be cut (the end is lit, all dark, or unreadable).
std::optional<double> lastLit(const std::filesystem::path& file, double length);
// Seconds into a piece at which its screen first shows a lit picture (some
// channel above 20 of 255, within 96 x 96), looked at every 0.05 s for 15 s
// and every 0.25 s after. Absent when every picture was dark; 0 when none
// could be made at all.
std::optional<double> firstLit(const std::filesystem::path& file, double length);
// A movie taller than wide turned a quarter turn clockwise by its header
// alone: the samples are copied into a sibling file that then replaces it.
// Anything else, or any failure, leaves the file as it was.
void turnUpright(const std::filesystem::path& file);

// A usable piece as the fold markers and the movies see it.
struct Lit {
    bool inner = false;
    double start = 0;                   // seconds on the recording's time line
    std::optional<double> first;        // its first lit instant, in its own time
};
// Moves the marker of each screen change to no earlier than 0.35 s before the
// new screen's first lit picture; markers only ever move later.
void moveFolds(std::vector<DeviceFold>& folds, const std::vector<Lit>& pieces);
// Which pieces go into the movies: a piece that never lit is left out when
// another piece of its screen lit.
std::vector<bool> shown(const std::vector<Lit>& pieces);

}  // namespace ostrel::PieceJoin
