#pragma once
// What the timeline asks of the title and card renderer: how large a title
// lays out, and where a card's layers fall. The renderer answers for real;
// tests answer with a fake.
#include <optional>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

struct Title;
struct CardSettings;
struct CardColors;
enum class CardKind : uint8_t;

class TitleMeasure {
public:
    virtual ~TitleMeasure() = default;
    // The title's width and height as fractions of the frame's (pixels);
    // 0 by 0 for an empty frame. No `maxWidth` lays out without a limit.
    virtual Size box(const Title& title, Size frame, std::optional<double> maxWidth) const = 0;
    // The layers of one card shown from `start` to `end` (output seconds).
    virtual std::vector<OverlayLayer> card(const CardSettings& cards, CardKind kind, const CardColors& colors,
                                           Size frame, double start, double end, bool entering,
                                           float deviceSide) const = 0;
};

}  // namespace ostrel
