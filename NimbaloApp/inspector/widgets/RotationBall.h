#pragma once
// The trackball for two angles: a shaded disc with the meridian and the
// equator as they show from the front and a dot where the ball's front
// points (faded once it faces away). Dragging sideways turns it, up and
// down tilts it, a tenth as fast with Option (read at each movement). The
// open hand shows while the pointer is over it. It writes only its two
// bindings, yaw first.
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

#include "NimbaloApp/inspector/SphereMath.h"
#include "NimbaloApp/inspector/ScrubState.h"
#include "NimbaloApp/inspector/widgets/KitAccessible.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class RotationBall : public QWidget, public KitAccessibleControl {
public:
    struct Setup {
        QString title;
        Binding<float> yaw;
        Binding<float> pitch;
        ValueRange yawRange;
        ValueRange pitchRange;
    };

    RotationBall(Setup setup, KitSeams seams, QWidget* parent = nullptr);

    // The ball's square, centred in the widget, at most 112 points, with
    // room around it for the dot at the rim.
    QRectF ballRect() const;
    BallGeometry::Disc disc() const;  // in the widget's coordinates
    bool dragging() const { return from_.has_value(); }

    QSize sizeHint() const override { return {124, 124}; }
    QSize minimumSizeHint() const override { return {60, 60}; }

    QAccessible::Role kitRole() const override { return QAccessible::Canvas; }
    QString kitName() const override { return setup_.title; }
    QString kitValue() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool over(QPointF point) const;
    void dragTo(QPointF point);

    Setup setup_;
    const Modifiers* modifiers_;
    CursorClaim cursor_;
    std::optional<std::pair<float, float>> from_;
    QPointF pressedAt_;
    bool pressed_ = false;
    std::shared_ptr<void> watchYaw_, watchPitch_;
};

}  // namespace nimbalo
