#pragma once
// Where the timeline header's three groups stand and which of their
// variants show: the editing tools at the left, the transport in the exact
// middle for as long as the side groups leave it 20 points either side, the
// zoom controls at the right. Each group has variants, the fullest first;
// as the header narrows they step down in one order, the least needed item
// first: the add menus' titles, the zoom's "Fit", its slider, the readout's
// length, the preview speed and the note button, the frame steps, the
// snapping and effects switches, back to the start and, last, the zoom.
// A narrow header shows the first step of that order whose groups fit
// side by side with their gaps; none overlaps another while any step fits.
#include <vector>

namespace nimbalo {

struct HeaderGroupPlace {
    double x = 0;      // the group's left edge, from the header's
    double width = 0;  // the width of the variant shown
    int variant = 0;   // which of the group's variants shows
    bool operator==(const HeaderGroupPlace&) const = default;
};

struct HeaderPlaces {
    HeaderGroupPlace left, centre, right;
    bool fits = true;  // false: even the last step is too wide (placed as it, left to right)
};

// Each group's variants' widths, the fullest first. The left group steps
// to its second variant, the transport through up to five, the zoom group
// through up to five (the last may be empty: width 0).
struct HeaderGroups {
    std::vector<double> left, centre, right;
};

namespace headerlayout {
constexpr double kCentreGap = 20;
}  // namespace headerlayout

// The places in a header `width` wide.
HeaderPlaces placeHeader(double width, const HeaderGroups& groups);

}  // namespace nimbalo
