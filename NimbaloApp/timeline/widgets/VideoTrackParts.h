#pragma once
// The video row's small parts: the shade over its thumbnails, the trim
// handles, the grab strips on clip edges and the layer of the drags' live
// previews, which overhangs the row and so lives in the row's parent.
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/model/KeyMap.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/VideoDrags.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"
#include "NimbaloApp/timeline/widgets/VideoTrack.h"

namespace nimbalo {

// Room the drags' labels need above the row.
inline constexpr double kVideoOverhang = 32;

// The resize cursor over a grab area: pushed on the window's cursor stack
// while the pointer is over it, else the widget's own cursor.
class VideoResizeCursor {
public:
    VideoResizeCursor(QWidget* widget, CursorStack* stack) : claim_(stack, Qt::SizeHorCursor) {
        if (!stack) widget->setCursor(Qt::SizeHorCursor);
    }
    void hover(bool on) { claim_.set(on); }
    bool shown() const { return claim_.pushed(); }

private:
    CursorClaim claim_;
};

// The strip's outline and the darkening outside the trim, over the strip.
class VideoTrackShade : public QWidget {
public:
    VideoTrackShade(AxisPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    TimelineScale scale;
    double band = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto t = preview_.times();
        const auto [before, after] = videorow::darkened(scale, t.trimStart, t.trimEnd);
        const QColor dark = QColor::fromRgbF(0, 0, 0, float(videorow::kDarkening));
        p.fillRect(QRectF(before.x, 0, before.width, band), dark);
        p.fillRect(QRectF(after.x, 0, after.width, band), dark);
        QColor edge = AxisLook::primary(palette());
        edge.setAlphaF(0.18f);
        p.setPen(QPen(edge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, scale.width - 1, band - 1), 5, 5);
    }

private:
    AxisPreview& preview_;
};

// A trim handle: dark with a white bar, or yellow with a chevron while a
// trim runs. Its hit area reaches 5 points beyond the handle on both sides.
class VideoTrimHandle : public QWidget {
public:
    static constexpr double kReach = 5;
    VideoTrimHandle(bool start, VideoDrags& drags, std::function<void()> changed, CursorStack* cursors,
                    QWidget* parent)
        : QWidget(parent), start_(start), drags_(drags), changed_(std::move(changed)), cursor_(this, cursors) {
        setToolTip(start ? "Trim start (I at the playhead)" : "Trim end (O at the playhead)");
        setAccessibleName(start ? "Trim start" : "Trim end");
    }
    double handleWidth = videorow::kHandleWidth;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool lit = drags_.trimming().has_value();
        const QRectF r(kReach, 0, handleWidth, height());
        QPainterPath shape;
        const double rad = 5;
        if (start_) {
            shape.moveTo(r.right(), r.top());
            shape.lineTo(r.left() + rad, r.top());
            shape.quadTo(r.left(), r.top(), r.left(), r.top() + rad);
            shape.lineTo(r.left(), r.bottom() - rad);
            shape.quadTo(r.left(), r.bottom(), r.left() + rad, r.bottom());
            shape.lineTo(r.right(), r.bottom());
        } else {
            shape.moveTo(r.left(), r.top());
            shape.lineTo(r.right() - rad, r.top());
            shape.quadTo(r.right(), r.top(), r.right(), r.top() + rad);
            shape.lineTo(r.right(), r.bottom() - rad);
            shape.quadTo(r.right(), r.bottom(), r.right() - rad, r.bottom());
            shape.lineTo(r.left(), r.bottom());
        }
        shape.closeSubpath();
        p.fillPath(shape, lit ? AxisLook::yellow() : QColor::fromRgbF(0, 0, 0, 0.55f));
        const QPointF c = r.center();
        if (lit) {
            const double w = 2.5, h = 5;
            const double dir = start_ ? 1 : -1;
            p.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.7f), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(c.x() + dir * w / 2, c.y() - h), QPointF(c.x() - dir * w / 2, c.y()),
                                      QPointF(c.x() + dir * w / 2, c.y() + h)}));
        } else {
            const double h = 0.4 * height();
            QPainterPath bar;
            bar.addRoundedRect(QRectF(c.x() - 1.25, c.y() - h / 2, 2.5, h), 1.25, 1.25);
            p.fillPath(bar, QColor::fromRgbF(1, 1, 1, 0.9f));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return event->ignore();
        drags_.trimChanged(start_, mapToParent(event->position()).x());
        changed_();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) || !drags_.trimming()) return;
        drags_.trimChanged(start_, mapToParent(event->position()).x());
        changed_();
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        drags_.trimEnded();
        changed_();
    }
    void enterEvent(QEnterEvent*) override { cursor_.hover(true); }
    void leaveEvent(QEvent*) override { cursor_.hover(false); }
    void hideEvent(QHideEvent*) override { cursor_.hover(false); }

private:
    bool start_;
    VideoDrags& drags_;
    std::function<void()> changed_;
    VideoResizeCursor cursor_;
};

// The grab strip on a clip's edge: a drag trims the clip, or rolls the cut.
class VideoEdgeStrip : public QWidget {
public:
    VideoEdgeStrip(VideoDrags& drags, std::function<void()> changed, CursorStack* cursors, QWidget* parent)
        : QWidget(parent), drags_(drags), changed_(std::move(changed)), cursor_(this, cursors) {}
    void set(const videorow::Edge& edge) {
        edge_ = edge;
        const std::string roll = ". " + KeyMap::optionText(nullptr) + "-drag to move the cut, keeping the video's length";
        setToolTip(QString::fromStdString((edge.leading ? "Drag to change where this clip starts"
                                                        : "Drag to change where this clip ends") +
                                          roll));
        setAccessibleName(edge.leading ? "Clip start" : "Clip end");
    }
    const videorow::Edge& edge() const { return edge_; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return event->ignore();
        pressed_ = mapToParent(event->position());
        started_ = false;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
        const QPointF at = mapToParent(event->position());
        if (!started_ && std::hypot(at.x() - pressed_->x(), at.y() - pressed_->y()) < 1) return;
        started_ = true;
        drags_.edgeChanged(edge_.index, edge_.leading, at.x());
        changed_();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!pressed_) return;
        pressed_.reset();
        if (!started_) return;
        started_ = false;
        const auto edge = edge_;
        drags_.edgeEnded(edge.index, edge.leading, mapToParent(event->position()).x());
        changed_();
    }
    void enterEvent(QEnterEvent*) override { cursor_.hover(true); }
    void leaveEvent(QEvent*) override { cursor_.hover(false); }
    void hideEvent(QHideEvent*) override { cursor_.hover(false); }

private:
    VideoDrags& drags_;
    std::function<void()> changed_;
    VideoResizeCursor cursor_;
    videorow::Edge edge_;
    std::optional<QPointF> pressed_;
    bool started_ = false;
};

// The drags' outlines, markers and labels, over the row and above it.
class VideoDragOverlay : public QWidget {
public:
    VideoDragOverlay(const VideoTrack* track, QWidget* parent) : QWidget(parent), track_(track) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!track_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        track_->paintDrags(p, kVideoOverhang);
    }

private:
    QPointer<const VideoTrack> track_;
};

}  // namespace nimbalo
