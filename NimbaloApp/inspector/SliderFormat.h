#pragma once
// How the inspector's controls show, offer for typing and read back a
// number: one format per control, picked by the page. Values are in the
// model's unit; a fraction shows as a percentage and a size stored as a
// fraction of a 1080-point height shows in points of it. Text never depends
// on the locale. Pure functions, any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbalo {

enum class SliderFormat : uint8_t { percent, degrees, multiplier, bounce, seconds, millimetres, points };

// A closed range of a control's values.
struct ValueRange {
    float lower = 0;
    float upper = 1;
    bool operator==(const ValueRange&) const = default;

    // Below lower gives lower, then not below upper gives upper; NaN gives
    // lower, so nothing that is not finite leaves a control.
    float clamp(float v) const;
    float span() const { return upper - lower; }
    bool contains(float v) const { return lower <= v && v <= upper; }
};

// x rounded to a whole number, halves away from zero; none when x is not
// finite or the result leaves the 64-bit range.
std::optional<int64_t> wholeNumber(double x);

// The display text with its unit ("30%", "45°", "1.5×", "Normal", "2.5 s",
// "35 mm", "54 pt"); "–" for a value that is not finite or too large to show.
std::string text(SliderFormat format, float value);
// The plain number that fills the field when the user starts typing ("30",
// "1.50"); empty for bounce, which cannot be typed.
std::string editText(SliderFormat format, float value);
// The value a typed text stands for, in the model's unit, or none. Units,
// signs and letters are dropped first ("150%" is 1.5 for percent, "1e3" is
// 13); a decimal comma and the typographic minus are read. A number beyond
// a float reads as infinity of its sign: the caller's clamp ends it at the
// range's end. Bounce never reads anything.
std::optional<float> parse(SliderFormat format, std::string_view typed);

// A title size (a fraction of 1080 points) as whole points: "54 pt".
std::string titlePoints(float value);

}  // namespace nimbalo
