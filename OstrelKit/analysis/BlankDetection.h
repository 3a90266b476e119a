#pragma once
// Blank stretches of a recording: frames of (nearly) one flat brightness,
// such as the black between two app launches.
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "OstrelKit/analysis/IdleDetection.h"

namespace ostrel::BlankDetection {

// The blank stretches at least `least` seconds long, recording seconds.
// Looks at about thirty frames a second. Blocks; call it off the interface
// thread. Fails with the footage's reader errors, `noVideoTrack`, or
// `cancelled` once `cancel` is set.
Result<std::vector<Pause>, ExportError> find(const Footage& footage, double least,
                                             const std::atomic<bool>* cancel = nullptr);

struct Sample {
    double t = 0;
    bool blank = false;
};

// The runs of blank samples at least `least` long; one still open at the
// last sample runs to `end`.
std::vector<Pause> stretches(const std::vector<Sample>& samples, double end, double least);

// The share of the bytes more than 24 levels from the centre of the most
// common band of 8 levels (the lowest band among equals); 1 for none.
double odd(std::span<const uint8_t> luma);

}  // namespace ostrel::BlankDetection
