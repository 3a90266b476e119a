#pragma once
// The cover screen's recording as a row: the whole recording in a pale
// tint, the stretches where the phone is shut as darker blocks each led by
// a picture of the cover recording, and a chip with the time in view. A
// click selects the cover; a drag slides the cover recording in time (a
// locked lane takes no pointer). The widget spans the timeline's surface.
#include <QImage>
#include <QWidget>
#include <map>
#include <optional>

#include <memory>

#include "NimbaloApp/editing/devices/CoverSpans.h"
#include "NimbaloApp/timeline/CoverTrackFrames.h"
#include "NimbaloApp/timeline/RowGeometry.h"

namespace nimbalo {

struct Features;
class AxisPreview;

class CoverTrack : public QWidget {
public:
    CoverTrack(Features& features, AxisPreview& preview, QWidget* parent = nullptr);

    void setScale(const TimelineScale& scale);
    void setSpans(std::vector<CoverSpan> spans);
    // A complete set of pictures, keyed by their span's start rounded to 0.01.
    void setFrames(std::map<double, QImage> frames);
    const std::map<double, QImage>& frames() const { return frames_; }
    // Where the pictures are read (the shared workers and the cover
    // recording, unless a test gives others); asks for them again.
    void setPictureSource(ostrel::Workers& workers, RowPictureRead read);
    // Asks for the pictures of the spans, the cover recording and its
    // offset as they stand; the same request again loads nothing.
    void requestFrames();
    const std::vector<CoverSpan>& spans() const { return spans_; }
    double chipLeading() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Features& f_;
    AxisPreview& preview_;
    TimelineScale scale_;
    std::vector<CoverSpan> spans_;
    std::map<double, QImage> frames_;
    std::optional<double> pressX_;
    std::optional<double> dragOrigin_;
    std::unique_ptr<RowPictures<double>> frameLoad_;

    bool locked() const;
};

}  // namespace nimbalo
