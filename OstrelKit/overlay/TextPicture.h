#pragma once
// Text drawn into overlay pictures: coloured runs laid out in centred lines
// on an optional rounded plate, with an optional outline and drop shadow.
// Pictures are 8-bit RGBA, premultiplied, sRGB, top row first. Drawing needs
// a QGuiApplication (offscreen is enough); without one there is no picture.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/timeline/Title.h"

class QFont;
class QImage;

namespace ostrel {

struct Picture {
    std::vector<uint8_t> rgba;  // height rows of width * 4 bytes
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const Picture&) const = default;
};

namespace TextPicture {

// Pictures are held to this many pixels a side and this many bytes.
inline constexpr int64_t maxSide = 16384;
inline constexpr int64_t maxBytes = int64_t(256) << 20;
// Largest font size drawn, in pixels.
inline constexpr double maxFontSize = 4096;

struct Run {
    std::string text;
    Rgb color;
};

struct Spec {
    std::vector<Run> runs;          // drawn one after the other
    std::string font = "SF Pro";    // family name as stored
    TitleWeight weight = TitleWeight::regular;
    bool applyWeight = true;        // false: the family's regular face
    double fontSize = 14;           // pixels
    double lineSpacing = 0;         // extra pixels between lines
    double wrapWidth = 60;          // widest a line may be, pixels
    std::optional<double> strokeWidth;  // black outline around the letters, pixels
    bool shadow = false;
    double shadowOpacity = 0.65;    // black
    double shadowBlur = 0;          // blur radius, pixels
    double shadowOffsetY = 0;       // downward, pixels
    TitleBackground plate = TitleBackground::none;
    Rgb plateColor;
    double plateOpacity = 0.78;
    double insetX = 0;              // plate around the text
    double insetY = 0;
    double cornerRadius = 0;        // plate corners, pixels ...
    std::optional<double> cornerHeightFraction;  // ... at most this much of the plate's height
    double margin = 0;              // clear border around the plate
};

// The sizes a Spec gives, all in pixels.
struct Geometry {
    double textWidth = 0;   // measured width rounded up, + 4
    double textHeight = 0;  // measured height rounded up, + 4
    int64_t width = 0;      // whole picture
    int64_t height = 0;
    double plateWidth = 0;
    double plateHeight = 0;
    double cornerRadius = 0;
    bool operator==(const Geometry&) const = default;
};

// The font a family name resolves to, at `size` pixels. Names missing from
// the system fall back as the alias table says.
QFont font(const std::string& family, TitleWeight weight, double size, bool applyWeight = true);

// Whether text can be drawn here (a QGuiApplication exists).
bool available();

// Lays the text out and gives the sizes; none when nothing can be drawn
// (no application, sizes not finite or beyond the limits).
std::optional<Geometry> measure(const Spec& spec);

// The picture; none when measure() gives none or the bitmap cannot be made.
std::optional<Picture> draw(const Spec& spec);
// The picture drawn once for each colouring of its runs (a colour a run;
// runs past a colouring's end keep their own): the layout, the outlines and
// the shadow, which colours do not change, are made once for all.
std::vector<std::optional<Picture>> drawRecoloured(const Spec& spec, const std::vector<std::vector<Rgb>>& colourings);

// A cleared W x H premultiplied RGBA bitmap whose points are pixels; none
// when W or H is below 1 or the bytes exceed the limits.
std::optional<QImage> bitmap(int64_t width, int64_t height);

// Blurs the alpha channel in place (radius in pixels) and clears the colour
// to black: the mask of a shadow.
void blurAlpha(QImage& image, double radius);

// The bitmap's pixels in memory order.
Picture picture(const QImage& image);

}  // namespace TextPicture

}  // namespace ostrel
