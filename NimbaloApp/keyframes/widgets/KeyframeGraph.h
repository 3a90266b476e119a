#pragma once
// The value graph of one camera or device move: the curves and playhead
// layers, the selected stretch's handles, and the pointer routed to the
// graph's editing (drags, double-click keying). Follows the shot through its
// binding on the next turn of the event loop; the host calls refresh() when
// the hidden channels change and followTime() when the playhead moves.
#include <QWidget>
#include <memory>
#include <optional>
#include <set>

#include "NimbaloApp/keyframes/GraphEditing.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class AppModel;
class CurvesLayer;
class PlayheadLayer;

class KeyframeGraph : public QWidget {
public:
    KeyframeGraph(AppModel& model, Binding<ostrel::CameraShot> shot, std::vector<ChannelSpec> specs,
                  Binding<std::set<ostrel::CameraChannel>> hidden, bool ruler, QWidget* parent = nullptr);
    ~KeyframeGraph() override;

    void refresh();
    void followTime();
    QRectF plot() const;
    GraphEditing& editing() { return editing_; }
    CurvesLayer* curvesLayer() const { return curves_; }
    PlayheadLayer* playheadLayer() const { return playhead_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Overlay;
    GraphEditing editing_;
    Binding<ostrel::CameraShot> shot_;
    bool ruler_;
    CurvesLayer* curves_;
    PlayheadLayer* playhead_;
    Overlay* overlay_;
    std::optional<QPointF> pressedAt_;
    std::shared_ptr<void> shotWatch_;
    bool refreshPending_ = false;

    void paintOverlay(QPainter& p);
    void scheduleRefresh();
    void updateAccessibleValue();
};

}  // namespace nimbalo
