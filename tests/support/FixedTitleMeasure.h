#pragma once
// A title measure whose every title lays out as one fixed box (fractions of
// the frame), so tests near a threshold know the box exactly.
#include <vector>

#include "OstrelKit/timeline/TitleMeasure.h"

namespace fakes {

class FixedTitleMeasure final : public ostrel::TitleMeasure {
public:
    ostrel::Size fraction{0.2, 0.1};
    ostrel::Size box(const ostrel::Title&, ostrel::Size frame, std::optional<double>) const override {
        if (frame.width <= 0 || frame.height <= 0) return {};
        return fraction;
    }
    std::vector<ostrel::OverlayLayer> card(const ostrel::CardSettings&, ostrel::CardKind, const ostrel::CardColors&,
                                           ostrel::Size, double, double, bool, float) const override {
        return {};
    }
};

}  // namespace fakes
