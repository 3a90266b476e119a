#pragma once
// Where the centre of the main device's screen travels over a device move,
// as the canvas draws it: 49 samples along the shot and one marker per
// keyframe, numbered in time order. Nothing is drawn when fewer than three
// samples show or the path spans 12 points or less both ways. A click on a
// marker selects its keyframe and moves the playhead there.
#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "NimbaloApp/posing/PosingPoints.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

class AppModel;

struct DevicePathPlan {
    struct Marker {
        ostrel::Uuid key;
        int number = 0;  // from 1, in time order
        QPointF at;
        bool selected = false;
        double diameter() const { return selected ? 14 : 11; }
    };
    static constexpr int kSamples = 49;
    static constexpr double kHitDiameter = 24;

    std::vector<QPointF> line;  // empty: nothing drawn, markers neither
    std::vector<Marker> markers;

    static DevicePathPlan make(PosingPoints& points, const ostrel::CameraShot& shot, QSizeF size,
                               const std::optional<ostrel::Uuid>& selected);
    // The marker under `p`, front (last drawn) first.
    const Marker* markerAt(QPointF p) const;
    // Selects the keyframe, pauses and seeks to it.
    static void go(AppModel& model, const ostrel::CameraShot& shot, const ostrel::Uuid& key);
};

}  // namespace nimbalo
