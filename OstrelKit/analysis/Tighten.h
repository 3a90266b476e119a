#pragma once
// Cuts that bring a stretch of video near an aimed length: keep time after
// and before every event, cut each wait longer than a gap limit down to it,
// trim the lead-in and the tail, and search the gap limit so the rest just
// reaches the aim. Pure, any thread.
#include <vector>

namespace ostrel::Tighten {

// One span to cut, seconds from the stretch's start.
struct Span {
    double from = 0;
    double to = 0;
    bool operator==(const Span&) const = default;
};

// Spans in ascending order, apart, each longer than 0.1 s and lying before the
// first event, between two neighbouring events or after the last. None
// without an event inside the stretch or when the aim is within 0.25 s of the
// length. When even the tightest gap limit (2 s) leaves more than the aim,
// its cuts are the answer. Applied from the last to the first, the earlier
// spans keep their times.
std::vector<Span> cuts(const std::vector<double>& events, double length, double aim);

}  // namespace ostrel::Tighten
