#pragma once
// The stage's editing overlay: the title handles and, over them, the
// selected zoom or blur area (left out while a photographic scene is in
// use). The pointer goes to the area first, then to the titles; a press
// that hits neither is left to the canvas. Camera and device posing
// overlays will lie under both.
#include <QWidget>

#include "NimbaloApp/canvas/widgets/AreasLayer.h"
#include "NimbaloApp/canvas/widgets/TitlesLayer.h"

namespace nimbalo {

class EditingOverlay final : public QWidget {
public:
    EditingOverlay(Features& features, CanvasPoints* points, Haptics* haptics, const ostrel::TitleMeasure* measure,
                   CursorStack* cursors, QWidget* parent = nullptr);

    void setShowsAreas(bool shows);
    bool showsAreas() const { return showsAreas_; }
    AreasLayer& areas() { return areas_; }
    TitlesLayer& titles() { return titles_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    AreasLayer areas_;
    TitlesLayer titles_;
    bool showsAreas_ = true;
    enum class Owner : uint8_t { none, areas, titles } owner_ = Owner::none;

    QSizeF stage() const { return QSizeF(size()); }
    void hoverAt(std::optional<QPointF> p);
};

}  // namespace nimbalo
