#pragma once
// The rules of the colour rows: the engine colours a title row offers
// (white, black, then the colours picked from the video), when a chip counts
// as the chosen colour, what each chip is called, and how an engine colour
// and a screen colour turn into each other.
#include <QColor>

#include <cstddef>
#include <string>
#include <vector>

#include "OstrelBindings/Rgb.h"

namespace nimbalo {

namespace SwatchColors {

// White, black, then the preview's palette in its order.
std::vector<ostrel::Rgb> rowPalette(const std::vector<ostrel::Rgb>& picked);
// Chosen when the channels differ by less than 0.03 in all (float sums).
bool matches(const ostrel::Rgb& chip, const ostrel::Rgb& chosen);
// The spoken name of chip k of a row: white, black, then "from the video".
std::string chipName(const std::string& spoken, size_t k);

// An sRGB colour, fully opaque.
QColor color(const ostrel::Rgb& rgb);
// Its sRGB channels; white when it has none (invalid, or outside sRGB).
ostrel::Rgb rgb(const QColor& color);

// What the strip of picked colours shows for `count` colours: a dash for
// none, a circle each, and a blend capsule after exactly two.
struct Strip {
    bool dash = false;
    size_t circles = 0;
    bool capsule = false;
    bool operator==(const Strip&) const = default;
};
Strip strip(size_t count);

}  // namespace SwatchColors

}  // namespace nimbalo
