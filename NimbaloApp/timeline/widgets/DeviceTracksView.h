#pragma once
// The extra devices' rows: one 44-point row per device, each clip a chip
// with its poster, name and cut marks. A chip is selected by a click, moved
// along its row by a drag and trimmed at either edge; a locked device's
// chips take no pointer. The widget spans the timeline's surface.
#include <QImage>
#include <QWidget>
#include <map>
#include <optional>

#include <memory>

#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/timeline/CoverTrackFrames.h"
#include "NimbaloApp/timeline/RowGeometry.h"

namespace nimbalo {

struct Features;
class AxisPreview;

class DeviceTracksView : public QWidget {
public:
    DeviceTracksView(Features& features, AxisPreview& preview, QWidget* parent = nullptr);

    void setScale(const TimelineScale& scale);
    // The clips' posters, by clip.
    void setPosters(std::map<ostrel::Uuid, QImage> posters);
    const std::map<ostrel::Uuid, QImage>& posters() const { return posters_; }
    // Where the posters are read (the shared workers and the files, unless
    // a test gives others); asks for them again.
    void setPictureSource(ostrel::Workers& workers, RowPictureRead read);
    // Re-reads the rows and sizes the view to them.
    void refresh();
    // The chip of a clip in this widget's coordinates.
    QRectF chipRect(const ostrel::Uuid& id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Grab { move, leading, trailing };
    struct Drag {
        ostrel::Uuid id;
        Grab grab;
        double pressX;
        bool started = false;
        devicerow::Trim from;
        devicerow::Neighbours neighbours;
    };
    Features& f_;
    AxisPreview& preview_;
    TimelineScale scale_;
    std::vector<DeviceRow> rows_;
    std::map<ostrel::Uuid, QImage> posters_;
    std::optional<Drag> drag_;
    std::unique_ptr<RowPictures<ostrel::Uuid>> posterLoad_;

    double originX() const { return scale_.surfaceX(0); }
    devicerow::Chip chipOf(const ostrel::DeviceTrack& t) const;
    void write(const ostrel::Uuid& id, const devicerow::Trim& t);
    // The clip under `at` that takes the pointer (none on a locked device).
    std::optional<ostrel::Uuid> clipAt(const QPointF& at) const;
};

}  // namespace nimbalo
