#pragma once
// Small values for the review's tests: title measures with a known layout,
// titles, callouts, device samples and caption layers made to order.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/platform/TextUnits.h"

namespace reviewfix {

using namespace ostrel;

// Every title lays out as one box of `size` (fractions of the frame).
class BoxMeasure : public TitleMeasure {
public:
    explicit BoxMeasure(Size size) : size_(size) {}
    Size box(const Title&, Size frame, std::optional<double>) const override {
        if (frame.width <= 0 || frame.height <= 0) return {};
        return size_;
    }
    std::vector<OverlayLayer> card(const CardSettings&, CardKind, const CardColors&, Size, double, double, bool,
                                   float) const override {
        return {};
    }

private:
    Size size_;
};

inline Title titleAt(std::string text, double start, double duration, float x = 0.5f, float y = 0.5f) {
    Title t;
    t.text = std::move(text);
    t.start = start;
    t.duration = duration;
    t.x = x;
    t.y = y;
    return t;
}

inline Callout calloutAt(std::string text, double start, double duration,
                         CalloutStyle style = CalloutStyle::label) {
    Callout c;
    c.text = std::move(text);
    c.start = start;
    c.duration = duration;
    c.style = style;
    return c;
}

// Caption layers as a renderer would place them: one layer of `size` per
// cue with words, centred on the style's position.
inline Review::CaptionLayers captionLayersOf(float size) {
    return [size](const CaptionTrack& track, Size) {
        std::vector<OverlayLayer> out;
        for (const CaptionCue& c : track.cues) {
            if (TextUnits::trimmed(c.text).empty()) continue;
            OverlayLayer l;
            l.y = captionY(track.style.position);
            l.size = size;
            out.push_back(l);
        }
        return out;
    };
}

inline Review::Measures boxMeasures(Size box) {
    Review::Measures m;
    m.titles = std::make_shared<BoxMeasure>(box);
    return m;
}

}  // namespace reviewfix
