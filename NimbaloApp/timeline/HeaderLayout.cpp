#include "NimbaloApp/timeline/HeaderLayout.h"

#include <algorithm>

namespace nimbalo {

HeaderPlaces placeHeader(double width, const HeaderGroups& g) {
    using namespace headerlayout;
    HeaderPlaces out;
    const double cW = g.centreWidth;
    double rW = g.rightIdeal;
    const double avail = std::max(0.0, width - cW - 2 * kCentreGap);
    const double leftAvail = std::max(0.0, avail - rW);
    const double leftW = g.leftFor(leftAvail);
    double leftOffer = leftAvail;
    double rightOffer = rW + kSlack;
    if (leftAvail < leftW) {
        const double rightAvail = std::max(0.0, avail - leftW);
        rW = g.rightFor(rightAvail);
        rightOffer = rightAvail <= rW ? rW : rightAvail;
        leftOffer = leftW + kSlack;
    }
    // Placed by its trailing edge at the header's right end.
    out.right = {width - g.rightFor(rightOffer), rightOffer};
    out.left = {0, leftOffer};
    out.leftWidth = leftW;
    const double lo = leftW + kCentreGap;
    const double hi = std::max(lo, width - rW - kCentreGap - cW);
    out.centre = {std::min(hi, std::max(lo, width / 2 - cW / 2)), cW};
    return out;
}

}  // namespace nimbalo
