#pragma once
// The outside pieces the window's scans reach: the status-bar island finder
// and the tap scan. The editor wires real ones; tests wire fakes. An unset
// port does nothing (an island finder that is not there finds no island).
#include <optional>

#include "OstrelKit/media/Footage.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class Scans;

// The dynamic island or notch drawn into a phone recording's status bar, as
// fractions of the picture: its width, its height and its middle's distance
// from the top.
struct IslandBox {
    double width = 0;
    double height = 0;
    double y = 0;
    bool operator==(const IslandBox&) const = default;
};

class IslandFinder {
public:
    virtual ~IslandFinder() = default;
    virtual std::optional<IslandBox> find(const ostrel::VideoFrame& picture) = 0;
};

// The scan that finds the taps of a recording. It works on the footage it is
// given and drops its results when `scan` is outdated (a newer scan, a
// cancel) or its footage changes.
class TapScan {
public:
    virtual ~TapScan() = default;
    virtual void run(Scans& scans, const ostrel::Footage& footage, const ostrel::LatestWork::Ticket& scan,
                     bool amendStep) = 0;
};

}  // namespace nimbalo
