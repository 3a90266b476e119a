#pragma once
// The opening and closing cards as two coloured tiles in the margins around
// the recording, each with its dissolve over the part of the recording the
// card overlaps. A click selects and shows the card; the tile's outer edge
// drags its length. The widget spans the timeline's surface over the video row.
#include <QWidget>
#include <optional>

#include "NimbaloApp/timeline/RowGeometry.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

struct Features;
class AxisPreview;

class CardTiles : public QWidget {
public:
    CardTiles(Features& features, AxisPreview& preview, QWidget* parent = nullptr);

    void setScale(const TimelineScale& scale, double height);
    // The tiles in this widget's coordinates (empty when not shown).
    QRectF introTile() const;
    QRectF outroTile() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct EdgeDrag {
        bool intro;
        double pressX;
        double length;
        double pointsPerSecond;
        bool started = false;
    };
    Features& f_;
    AxisPreview& preview_;
    TimelineScale scale_;
    double height_ = 64;
    std::optional<EdgeDrag> drag_;

    cardtiles::Tiles tiles() const;
    QRectF rectOf(const std::optional<cardtiles::Span>& span) const;
    std::pair<QColor, QColor> colours() const;
    // What a click on a tile does: select the card and show it.
    void open(ostrel::CardKind kind);
};

}  // namespace nimbalo
