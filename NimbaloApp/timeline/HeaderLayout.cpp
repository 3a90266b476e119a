#include "NimbaloApp/timeline/HeaderLayout.h"

#include <algorithm>
#include <array>

namespace nimbalo {

namespace {

struct Step {
    int left, centre, right;
};

// The order the header gives things up in, each step one item less than the
// last (see the header's comment).
constexpr std::array<Step, 10> kSteps{{
    {0, 0, 0},  // everything
    {1, 0, 0},  // the add menus without titles
    {1, 0, 1},  // no "Fit"
    {1, 0, 2},  // no zoom slider
    {1, 1, 2},  // the readout without the length
    {1, 2, 2},  // no preview speed, no note button
    {1, 3, 2},  // no frame steps
    {1, 3, 3},  // no snapping and effects switches
    {1, 4, 3},  // no back to the start
    {1, 4, 4},  // no zoom group
}};

double widthOf(const std::vector<double>& variants, int i) {
    if (variants.empty()) return 0;
    return variants[size_t(std::min(i, int(variants.size()) - 1))];
}

int indexOf(const std::vector<double>& variants, int i) {
    return variants.empty() ? 0 : std::min(i, int(variants.size()) - 1);
}

}  // namespace

HeaderPlaces placeHeader(double width, const HeaderGroups& g) {
    using headerlayout::kCentreGap;
    HeaderPlaces out;
    const Step* chosen = &kSteps.back();
    double l = 0, c = 0, r = 0;
    for (const Step& step : kSteps) {
        l = widthOf(g.left, step.left);
        c = widthOf(g.centre, step.centre);
        r = widthOf(g.right, step.right);
        // An empty zoom group needs no gap before it.
        const double needed = l + kCentreGap + c + (r > 0 ? kCentreGap + r : 0);
        chosen = &step;
        if (needed <= width) break;
    }
    out.fits = l + kCentreGap + c + (r > 0 ? kCentreGap + r : 0) <= width;
    out.left = {0, l, indexOf(g.left, chosen->left)};
    out.right = {width - r, r, indexOf(g.right, chosen->right)};
    const double lo = l + kCentreGap;
    const double hi = std::max(lo, width - r - (r > 0 ? kCentreGap : 0) - c);
    out.centre = {std::min(hi, std::max(lo, width / 2 - c / 2)), c, indexOf(g.centre, chosen->centre)};
    return out;
}

}  // namespace nimbalo
