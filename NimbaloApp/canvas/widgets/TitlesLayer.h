#pragma once
// Handles laid exactly over the titles shown at the playhead: a frame when a
// title is selected (accent, solid), hovered or dragged (white, dashed),
// clicks that select and double clicks that edit, drags that move the title
// with snapping guides. A layer of the editing overlay, under the areas.
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/canvas/CanvasTitles.h"
#include "NimbaloApp/model/CursorStack.h"
#include "OstrelKit/timeline/TitleMeasure.h"

class QPainter;

namespace nimbalo {

struct Features;
class Haptics;

class TitlesLayer {
public:
    // A handle reaches 4 pt around the drawn box; a drag starts after 2 pt.
    static constexpr double kMargin = 4;
    static constexpr double kSlop = 2;

    TitlesLayer(Features& features, Haptics* haptics, const ostrel::TitleMeasure* measure, CursorStack* cursors);

    struct Handle {
        ostrel::Title title;
        ostrel::Size box;  // fractions of the frame
        QPolygonF outline;  // the rotated handle in stage points
        bool selected = false;
        bool shown = false;  // selected, hovered or dragged
    };
    std::vector<Handle> handles(QSizeF size) const;

    void paint(QPainter& painter, QSizeF size) const;
    // The title whose handle lies under a point (the last drawn wins).
    std::optional<ostrel::Uuid> hit(QPointF p, QSizeF size) const;
    bool press(QPointF p, QSizeF size);
    void move(QPointF p, QSizeF size);
    void release();
    bool doubleClick(QPointF p, QSizeF size);
    void hover(std::optional<QPointF> p, QSizeF size);
    std::optional<std::string> tooltip(QPointF p, QSizeF size) const;

    std::optional<ostrel::Uuid> hovered() const { return hovered_; }
    const std::optional<CanvasTitles::DragState>& dragging() const { return drag_.state(); }
    // The accessibility actions of a title's handle.
    void nudge(const ostrel::Uuid& id, const std::string& action);

private:
    Features& features_;
    Haptics* haptics_;
    const ostrel::TitleMeasure* measure_;
    CanvasTitles::Drag drag_;
    std::optional<ostrel::Uuid> pressed_;
    QPointF start_;
    bool moving_ = false;
    std::optional<ostrel::Uuid> hovered_;
    CursorClaim hand_;

    ostrel::Size boxOf(const ostrel::Title& title) const;
};

}  // namespace nimbalo
