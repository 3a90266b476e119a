#pragma once
// Where the preview shows a point of a device's screen at the playhead, as a
// fraction of the output frame (0...1 across and down); none without a
// renderer or when the device is not in view. The overlays scale it by the
// canvas size. The application answers from the window's preview; tests
// from a table.
#include <QPointF>
#include <optional>

#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

class PosingPoints {
public:
    virtual ~PosingPoints() = default;
    // A point of the main device's screen, (0, 0) its top left, (1, 1) its bottom right.
    virtual std::optional<QPointF> framePoint(double x, double y) = 0;
    // The same for an extra device track.
    virtual std::optional<QPointF> extraFramePoint(const ostrel::Uuid& track, double x, double y) = 0;
    // A point of the main device's screen at a time on the shots' clock.
    virtual std::optional<QPointF> framePointAt(double time, double x, double y) = 0;
};

}  // namespace nimbalo
