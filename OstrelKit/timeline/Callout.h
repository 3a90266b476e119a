#pragma once
// A callout: a label pointing at a part of the screen. A new one reads "Tap here".
#include <cstdint>
#include <string>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/project/InterfaceTypes.h"
#include "OstrelKit/project/RawEnum.h"

namespace ostrel {

enum class CalloutStyle : uint8_t { label, outline, spotlight };
enum class CalloutSide : uint8_t { auto_, left, right, above, below };

struct Callout {
    Uuid id = Uuid::random();
    std::string text = "Tap here";
    Rect rect{0.3, 0.45, 0.4, 0.06};  // fractions of the recorded frame
    double start = 0.5;
    double duration = 2.5;
    CalloutStyle style = CalloutStyle::label;
    CalloutSide side = CalloutSide::auto_;
    Rgb color{0.04f, 0.52f, 1.0f};

    // Brings the target into the screen and the times into range.
    void clamp();
    bool operator==(const Callout&) const = default;
};

// Every key optional; clamped after reading. "rect" is [[x, y], [w, h]].
void fromJson(const json::Value& v, Callout& out);
json::Value toJson(const Callout& callout);

}  // namespace ostrel

OSTREL_RAW_ENUM(CalloutStyle, {"label", label}, {"outline", outline}, {"spotlight", spotlight});
OSTREL_RAW_ENUM(CalloutSide, {"auto", auto_}, {"left", left}, {"right", right}, {"above", above},
                {"below", below});
