#pragma once
// Callouts for the engine: rings on the device screen (highlights), label
// bubbles beside it joined to the target by a leader line and a dot
// (overlay layers), and callouts made from recorded taps.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelKit/overlay/TextPicture.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/Title.h"

namespace ostrel::CalloutRenderer {

// Draws a title as a picture no wider than `maxWidth` pixels, its text sized
// by `shortSide` (pixels); none when it cannot be drawn.
using TitlePainter = std::function<std::optional<Picture>(const Title&, double shortSide, double maxWidth)>;

// The title a callout's label is drawn as.
Title labelTitle(const Callout& callout);

// A label title drawn by the title renderer, plate and text, so that a label
// looks like a title of the same settings and measures as it is drawn.
std::optional<Picture> titlePicture(const Title& title, double shortSide, double maxWidth);

// The part of `rect` the ring goes around: the rectangle cut to the visible
// screen `screen` less a small inset, or `rect` itself when that cut is tiny.
Rect target(const Callout& callout, const Rect& screen, double screenAspect);

// One highlight per callout, in order; times are `lead` + callout times.
std::vector<ScreenHighlight> highlights(const std::vector<Callout>& callouts, double lead, const Rect& screen,
                                        double screenAspect);

// Label, leader line and dot layers of each labelled callout. `firstIndex`
// is the number of layers that will stand before these in the renderer's list.
std::vector<OverlayLayer> layers(const std::vector<Callout>& callouts, Size frame, double lead,
                                 const Rect& screen, double screenAspect, uint32_t firstIndex,
                                 const TitlePainter& painter = titlePicture);

// Where the label lands in the output frame (fractions), held inside it;
// none without a label, without exactly four screen corners (TL, TR, BR, BL
// in frame fractions) or when the label cannot be drawn.
std::optional<Rect> labelRect(const Callout& callout, Size frame, const std::vector<Point>& screenCorners,
                              const Rect& screen, double screenAspect,
                              const TitlePainter& painter = titlePicture);

// A recorded tap: its time on the content clock and what it hit.
struct TimedTap {
    double time = 0;
    TapTarget target;
    bool operator==(const TimedTap&) const = default;
};

// Callouts that point at tapped controls, each ending 0.3 s after its tap.
std::vector<Callout> fromTaps(const std::vector<TimedTap>& taps, double length);

// At most `count` callouts spread over the video, labelled ones first.
std::vector<Callout> key(const std::vector<Callout>& callouts, int64_t count);

// A solid opaque picture of `color`, width x height x 4 bytes (empty for
// sizes below one pixel or beyond the picture limits).
std::vector<uint8_t> solid(const Rgb& color, int64_t width, int64_t height);

// A dot of `color` in a white ring, side x side, premultiplied; none when
// the bitmap cannot be made.
std::optional<std::vector<uint8_t>> dotPicture(const Rgb& color, int64_t side);

// What callouts rely on: whether a label is drawn, on which side of the
// screen it goes, and a short label from a control's text.

}  // namespace ostrel::CalloutRenderer
