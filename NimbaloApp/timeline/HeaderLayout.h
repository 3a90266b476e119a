#pragma once
// Where the timeline header's three groups stand: the editing tools at the
// left, the transport in the exact middle for as long as the side groups
// leave it 20 points either side, the zoom controls at the right. The side
// groups answer how wide they are for a width offered, choosing their first
// variant that fits; the left group wins when both cannot hold.
#include <functional>

namespace nimbalo {

struct HeaderGroupPlace {
    double x = 0;      // the group's left edge, from the header's
    double width = 0;  // the width the group is offered
    bool operator==(const HeaderGroupPlace&) const = default;
};

struct HeaderPlaces {
    HeaderGroupPlace left, centre, right;
    double leftWidth = 0;  // what the left group took
};

struct HeaderGroups {
    double centreWidth = 0;  // the transport's own width
    double rightIdeal = 0;   // the zoom group's width unconstrained
    // A side group's width when offered `offered` points.
    std::function<double(double offered)> leftFor;
    std::function<double(double offered)> rightFor;
};

namespace headerlayout {
constexpr double kCentreGap = 20;
constexpr double kSlack = 0.5;
}  // namespace headerlayout

// The places in a header `width` wide.
HeaderPlaces placeHeader(double width, const HeaderGroups& groups);

}  // namespace nimbalo
