#pragma once
// A title measure with a known layout: a title's width grows linearly with its
// characters, and a card is the layers a test sets, with each call recorded.
#include <algorithm>
#include <string>
#include <vector>

#include "OstrelKit/timeline/CardSettings.h"

namespace fakes {

using namespace ostrel;

struct CardCall {
    CardKind kind;
    CardColors colors;
    Size frame;
    double start, end;
    bool entering;
    float deviceSide;
};

class FakeTitleMeasure : public TitleMeasure {
public:
    // Each character is 0.6 of the font size wide.
    Size box(const Title& t, Size frame, std::optional<double>) const override {
        if (frame.width <= 0 || frame.height <= 0) return {};
        const double shortSide = std::min(frame.width, frame.height);
        const double fontPx = t.size * shortSide;
        return {t.text.size() * 0.6 * fontPx / frame.width, fontPx * t.lineHeight / frame.height};
    }

    std::vector<OverlayLayer> card(const CardSettings&, CardKind kind, const CardColors& colors, Size frame,
                                   double start, double end, bool entering, float deviceSide) const override {
        calls.push_back({kind, colors, frame, start, end, entering, deviceSide});
        std::vector<OverlayLayer> out = layers;
        for (auto& l : out) l.start = start, l.end = end;
        return out;
    }

    // The layers every card call returns, spanning the asked times.
    std::vector<OverlayLayer> layers;
    mutable std::vector<CardCall> calls;
};

inline OverlayLayer layerAt(float y, float size) {
    OverlayLayer l;
    l.y = y;
    l.size = size;
    return l;
}

}  // namespace fakes
