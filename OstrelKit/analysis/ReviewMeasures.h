#pragma once
// The measures every review check shares: the review frame and safe area of a
// shape, a title's rectangle, which titles meet the device, outline clipping
// and area, the words that name titles, shapes and durations, and the
// constants of the review. Pure functions over values, any thread.
//
// The drawn sizes of titles, caption bands and callout labels belong to the
// overlay renderers, which stand above this folder: the review takes them
// through `Measures`, which the overlay side fills in (Review::renderers()).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ReadingTime.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/timeline/TitleMeasure.h"

namespace ostrel::Review {

// ---- named constants
inline constexpr double deadAirLimit = 2;         // longest quiet stretch that passes
inline constexpr double leadKeep = 0.5;           // quiet kept each side of a dead-air cut
inline constexpr double endingRoom = 2.6;         // the last seconds always count as busy
inline constexpr double finalHold = 1.5;          // quiet the video needs after its last change
inline constexpr double exitLength = 0.8;         // the device's exit transition
inline constexpr double sampleStep = 0.25;        // spacing of device samples
inline constexpr double hiddenTitleSeconds = 0.5; // how long the device may hide a title
inline constexpr double briefZoom = 1.2;          // shortest camera move that can be followed
inline constexpr float titleFloor = 0.041f;       // fractions of the frame's shorter side
inline constexpr float captionFloor = 0.03f;
inline constexpr double edgeMargin = 0.07;
struct Bands {
    double top = 0;
    double bottom = 0;
};
inline constexpr Bands socialBands{0.1, 0.2};  // what short-video apps cover of a 9:16 frame
inline constexpr ClosedRange previewLengths{15, 30};

// ---- what the renderers answer
// The caption layers of a track drawn for a frame of that many pixels, trim
// start 0, no palette.
using CaptionLayers = std::function<std::vector<OverlayLayer>(const CaptionTrack& track, Size frame)>;
// Where a callout's label lands (frame fractions) for the four screen corners
// (top left, top right, bottom right, bottom left); none when not placed.
using LabelRect = std::function<std::optional<Rect>(const Callout& callout, Size frame,
                                                    const std::vector<Point>& screenCorners, const Rect& screen,
                                                    double screenAspect)>;

struct Measures {
    std::shared_ptr<const TitleMeasure> titles;  // none: every title measures 0 by 0
    CaptionLayers captionLayers;                 // none: captions draw nothing
    LabelRect labelRect;                         // none: no label is placed
};
// The title measure of a set; one that measures every title 0 by 0 when it has none.
const TitleMeasure& titleMeasure(const Measures& measures);

// ---- frame geometry
// The pixel frame a shape is measured in (1920 x 1080 for 16:9 ...).
Size frame(OutputAspect aspect);
// The part of the frame clear of the edges (and, in 9:16, of the social bands).
Rect safeArea(OutputAspect aspect);
// The rectangle a title covers in the shape's frame, widened to hold a
// rotated title, centred on the title's place.
Rect bounds(const Title& title, OutputAspect aspect, const TitleMeasure& measure);
Rect bounds(const Title& title, OutputAspect aspect, const Measures& measures);

// The content times at which the device is sampled: every sampleStep from 1 s
// (0 without an entrance) to the end (less exitLength with an exit).
std::vector<double> deviceTimes(double content, bool entrance, bool exit);
// The time a run of samples covers: its span plus one step.
double lasts(const ClosedRange& run);

// ---- titles
// Text left after trimming white space and line breaks.
bool hasText(const Title& title);
// Not in the scene and has text.
bool placed(const Title& title);
// Whether the device checks apply: behind the device, or in front without a
// backing or outline of its own.
bool checksDevice(const Title& title);
// The samples, in the given order, taken while the title shows (both ends in).
std::vector<DeviceSample> shownSamples(const Title& title, double content, const std::vector<DeviceSample>& samples);

// ---- outlines
inline double maxX(const Rect& r) { return r.x + r.width; }
inline double maxY(const Rect& r) { return r.y + r.height; }
// The polygon cut to the rectangle, one edge after another.
std::vector<Point> clipped(const std::vector<Point>& polygon, const Rect& rect);
// Shoelace area, never negative; 0 below three points.
double area(const std::vector<Point>& polygon);
// area(clipped(polygon, rect)), without a new polygon each time.
double clippedArea(const std::vector<Point>& polygon, const Rect& rect);
// Whether two rectangles share some area (touching edges do not).
bool intersects(const Rect& a, const Rect& b);
// Their common part; none when they do not share area.
std::optional<Rect> intersection(const Rect& a, const Rect& b);

struct DeviceVerdict {
    bool most = false;       // the device covers the rectangle in half the samples or more
    double hiddenFor = 0;    // longest run the device hides a rectangle behind it
    bool operator==(const DeviceVerdict&) const = default;
};
// How the device bodies of `shown` meet a rectangle, for a title behind the
// device or one in front of it.
DeviceVerdict deviceOver(const Rect& rect, bool behind, const std::vector<DeviceSample>& shown);

// ---- words
// “Text” with line feeds as spaces, cut to 27 characters and "…" past 28.
std::string titleLabel(const std::string& text);
std::string titleLabel(const Title& title);
// "the App Store shape" for both App Store shapes, else the raw value.
std::string shapeName(OutputAspect aspect);
// "Exported in 9:16: " when the shape under review is not the canvas.
std::string shapePrefix(OutputAspect aspect, std::optional<OutputAspect> canvas);
// A length in seconds as review messages write it ("2.5 s", "10 s").
std::string seconds(double value);

}  // namespace ostrel::Review
