#pragma once
// The small dark capsule in a clip's top-leading corner: a symbol and a
// name, the clip's length, a yellow speed label and trailing marks. It
// shrinks by itself to what the clip's width holds: first the name goes,
// then the length, then everything. A plain value drawn by the clip cells,
// the whole-recording cell, the cover row and the device rows.
#include <QColor>
#include <QRectF>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/ClipChipLayout.h"

class QPainter;

namespace nimbalo {

struct ClipChip {
    std::optional<std::string> name;
    double seconds = 0;
    std::optional<std::string> speed;
    std::string symbol = "film";
    QColor symbolTint = Qt::white;
    std::vector<std::string> marks;
    double leading = 12;

    static constexpr double kTrailing = 4;
    static constexpr double kTop = 4;

    // The ideal size of one candidate capsule (0 by 0 when it shows nothing).
    QSizeF pill(const clipchip::Pill& candidate) const;
    // The candidate shown in a cell `width` wide, padding included; 3: none.
    int chosen(double width) const;
    // The capsule drawn in a cell `width` wide, in the cell's coordinates; empty when none.
    QRectF drawn(double width) const;
    // Draws into a cell whose top-leading corner is `origin`.
    void paint(QPainter& painter, QPointF origin, double width) const;
};

}  // namespace nimbalo
