#pragma once
// A callout: a label pointing at a part of the screen. A new one reads "Tap here".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"

namespace ostrel {

enum class CalloutStyle : uint8_t { label, outline, spotlight };
enum class CalloutSide : uint8_t { auto_, left, right, above, below };

std::string_view displayName(CalloutStyle style);
std::string_view displayName(CalloutSide side);

struct Callout {
    static constexpr Rgb defaultColor{0.04f, 0.52f, 1.0f};

    Uuid id = Uuid::random();
    std::string text = "Tap here";
    Rect rect{0.3, 0.45, 0.4, 0.06};  // fractions of the recorded frame
    double start = 0.5;                // seconds of content
    double duration = 2.5;
    CalloutStyle style = CalloutStyle::label;
    CalloutSide side = CalloutSide::auto_;
    Rgb color = defaultColor;

    // A new callout on the automatic side in the default colour.
    static Callout make(std::string text, Rect rect, double start, double duration, CalloutStyle style);

    double end() const { return start + duration; }
    // Drawn with a label: not an outline, and words that are not blank.
    bool hasLabel() const;
    // Brings the target into the screen and the times into range.
    void clamp();
    // The side the label goes on for a screen of this aspect; never auto.
    CalloutSide resolvedSide(float screenAspect) const;
    // A short label from a tapped control's words; none when nothing is left.
    static std::optional<std::string> label(const std::optional<std::string>& words);
    bool operator==(const Callout&) const = default;
};

// Every key optional; clamped after reading. "rect" is [[x, y], [w, h]].
void fromJson(const json::Value& v, Callout& out);
json::Value toJson(const Callout& callout);

}  // namespace ostrel

OSTREL_RAW_ENUM(CalloutStyle, {"label", label}, {"outline", outline}, {"spotlight", spotlight});
OSTREL_RAW_ENUM(CalloutSide, {"auto", auto_}, {"left", left}, {"right", right}, {"above", above},
                {"below", below});
