#pragma once
// The colours picked from the video, only shown: a dash when there are none,
// an 18-point circle for each, and after exactly two a capsule blending the
// first into the second from top to bottom. Takes no clicks.
#include <QWidget>

#include <vector>

#include "NimbaloApp/inspector/SwatchColors.h"
#include "OstrelBindings/Rgb.h"

namespace nimbalo {

class PaletteSwatches : public QWidget {
public:
    explicit PaletteSwatches(std::vector<ostrel::Rgb> colors = {}, QWidget* parent = nullptr);
    SwatchColors::Strip strip() const { return SwatchColors::strip(colors_.size()); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ostrel::Rgb> colors_;
};

}  // namespace nimbalo
