#pragma once
// Stage points past the recorded screen's edge, brought back to it. The
// screen is a flat picture, so where its four corners show in the frame
// gives the whole plane, beyond the edges too; a drag that ends a few pixels
// off the screen means the edge it passed.
#include <array>
#include <optional>

#include "NimbaloApp/model/EditingPorts.h"

namespace nimbalo::ScreenPlane {

// The recording point under stage point `p` at timeline time `at`, held to
// `shown`, the part of the recording on the screen (x, y, width, height);
// none when a corner of it is out of view or `p` lies past the plane's horizon.
std::optional<CanvasPoints::Point> heldPoint(CanvasPoints& points, double at, const std::array<float, 4>& shown,
                                             CanvasPoints::Point p);

}  // namespace nimbalo::ScreenPlane
