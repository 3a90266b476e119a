#pragma once
// The extra devices and the face cam posed on the canvas, apart from
// drawing. An extra device is dragged about the scene (Option at the first
// step turns it instead) and labelled by its place among the devices; the
// face cam's bubble is dragged to another corner of the frame.
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

#include "NimbaloApp/posing/PosingPoints.h"
#include "NimbaloApp/posing/PosingSeams.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

class ExtraDevicePosing {
public:
    struct Drag {
        float x = 0, y = 0, yaw = 0, pitch = 0;
        bool rotating = false;
    };

    ExtraDevicePosing(AppModel& model, PosingSeams seams, ostrel::Uuid track)
        : model_(model), seams_(std::move(seams)), track_(track) {}

    const ostrel::Uuid& track() const { return track_; }
    bool selected() const;
    bool locked() const { return model_.isLocked(track_); }
    void select();

    // One step of a drag with its translation since it began over a canvas of `size`.
    void move(QPointF translation, QSizeF size);
    void dragChanged(QPointF translation, QSizeF size);
    void dragEnded();
    const std::optional<Drag>& drag() const { return drag_; }

    // "Device 2 · iPad": its place among the devices (the main device is 1,
    // the face cam not counted); none once the track is gone.
    std::optional<int> number() const;
    QString label() const;
    // A linked track's label starts with the link symbol.
    bool linked() const;
    QString help() const;
    static std::optional<std::array<QPointF, 4>> outline(PosingPoints& points, const ostrel::Uuid& track,
                                                          QSizeF size);
    // The label's centre over the outline's top edge.
    static QPointF labelCentre(const std::array<QPointF, 4>& outline, QSizeF size);

private:
    AppModel& model_;
    PosingSeams seams_;
    ostrel::Uuid track_;
    std::optional<Drag> drag_;

    std::optional<size_t> index() const;
};

namespace FaceCamPlacement {
// The bubble's centre on a canvas of `size`, moved by a drag's `offset`.
QPointF centre(const ostrel::FaceCam& face, QSizeF size, QPointF offset = {});
// The bubble's side, in points.
double side(const ostrel::FaceCam& face, QSizeF size);
// A square with corner radius 0.16 × its side when rounded, else a circle.
QPainterPath shape(const ostrel::FaceCam& face, QSizeF size, QPointF offset = {});
// The corner whose quadrant holds `p`; the middle lines count as left and top.
ostrel::FaceCam::Corner cornerAt(QPointF p, QSizeF size);
// A drag of the bubble released after `offset`: moves the face cam to the
// corner it landed in (one undo step) unless that is its own, and selects it.
void release(AppModel& model, const PosingSeams& seams, const ostrel::Uuid& track, const ostrel::FaceCam& face,
             QSizeF size, QPointF offset);
inline const char* const kHelp = "Drag the face cam to another corner";
}  // namespace FaceCamPlacement

}  // namespace nimbalo
