#pragma once
// Close-ups and screen detail: which device samples of a cut show only part
// of the recorded screen (and which part), which of those close-ups frame an
// empty part of it, and how much visual detail a picture of the screen holds
// in a rectangle or over a coarse grid. Pure functions over values, any
// thread; pictures are only read.
#include <functional>
#include <optional>
#include <vector>

#include <QImage>

#include "OstrelKit/analysis/LumaGrid.h"
#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel {

// The projective map of the unit square onto a quadrilateral (Heckbert): the
// square's corners (0, 0), (1, 0), (1, 1), (0, 1) land on the four corners in
// order. x = (a u + b v + c) / (g u + h v + 1), y = (d u + e v + f) / (same).
struct SquareToQuad {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;

    // None unless exactly four corners that make a proper mapping.
    static std::optional<SquareToQuad> make(const std::vector<Point>& corners);

    // Not above 0: the point lies behind the eye.
    double denominator(double u, double v) const { return g * u + h * v + 1; }
    Point map(double u, double v) const;

    bool operator==(const SquareToQuad&) const = default;
};

namespace Review {

inline constexpr double emptyDetail = 0.25;          // a close-up with less detail is empty
inline constexpr double emptyCloseUpSeconds = 0.45;  // the shortest empty stretch reported

// One close-up: the part of the recorded screen the frame shows at a time.
struct CloseUpView {
    double time = 0;  // content time of the sample
    Rect view;        // in the screen's unit square
    bool operator==(const CloseUpView&) const = default;
};

// The samples whose screen has between 16 and 191 of its 16 x 16 sample
// points inside the frame, each with the part of the screen those points
// cover; in the samples' order.
std::vector<CloseUpView> closeUpViews(const std::vector<DeviceSample>& samples);

// The share (0 to 1) of a rectangle (picture fractions) that holds
// brightness steps, over 6 x 6 blocks; 1.0 for a picture that cannot be read.
double detail(const QImage& picture, const Rect& rect);
double detail(const LumaGrid& grid, const Rect& rect);

// Where a picture shows brightness steps, as a grid of 48 x 30 cells.
struct DetailMap {
    static constexpr int64_t columns = 48;
    static constexpr int64_t rows = 30;

    std::vector<bool> busy;  // row by row from the top: index row x columns + column

    // None for a picture that cannot be read.
    static std::optional<DetailMap> make(const QImage& picture);
    static DetailMap make(const LumaGrid& grid);

    // At least 90% of the cells agree; never for an empty map or one of
    // another size.
    bool matches(const DetailMap& other) const;

    struct Window {
        Rect rect;         // picture fractions
        double share = 0;  // busy share of its cells
        bool operator==(const Window&) const = default;
    };
    // The window of `size` (clamped to 2 x 2 cells at least, the whole map
    // at most) with the most detail, less 0.3 per unit of distance from
    // `near`; the first of equal scores. None unless the map has all cells.
    std::optional<Window> fullest(Size size, Point near) const;

    bool operator==(const DetailMap&) const = default;
};

// The pointer's position at a time (screen fractions); none when unknown.
using PointerAt = std::function<std::optional<Point>(double t)>;

// closeUpEmpty issues for runs of empty close-ups lasting emptyCloseUpSeconds
// or more with no tap about them, each on the first camera shot that
// overlaps it. `views` in time order; `frames` pairs with them (a null
// picture drops its view); a view holding the pointer is never empty.
std::vector<ReviewIssue> emptyCloseUps(const std::vector<CloseUpView>& views, const std::vector<QImage>& frames,
                                       const std::vector<double>& taps, const std::vector<CameraShot>& shots,
                                       OutputAspect aspect, const PointerAt& pointer);

}  // namespace Review

}  // namespace ostrel
