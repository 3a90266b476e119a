#pragma once
// What lies over the live preview for the notes, in the picture's frame:
// while picking, the click catcher (crosshair) and the banner "Click what
// the note is about" with "Cancel"; the ring of a chosen spot; and a
// hovered before or after picture with its label. Shown only while one of
// them is; it takes clicks only while picking.
#include <QWidget>

#include <QImage>
#include <QRectF>
#include <QVariantAnimation>

#include <memory>
#include <optional>
#include <string>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/CursorStack.h"

class QLabel;
class QPushButton;

namespace nimbalo {

struct Features;
class CanvasPoints;
class ReduceMotion;

class NotePointer final : public QWidget {
public:
    NotePointer(Features& window, CanvasPoints* points, CursorStack* cursors = nullptr, QWidget* parent = nullptr,
                ReduceMotion* reduceMotion = nullptr);
    void refresh();
    QWidget* banner() const { return banner_; }
    QPushButton* cancel() const { return cancel_; }
    // The ring's rectangle, when a spot is chosen.
    std::optional<QRectF> ring() const;
    // The peeked picture's opacity now: it fades in when set and out when
    // cleared (at once under reduced motion).
    double peekOpacity() const { return peekOpacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Features& window_;
    CanvasPoints* points_;
    CursorClaim crosshair_;
    QWidget* banner_;
    QPushButton* cancel_;
    ReduceMotion* reduceMotion_;
    QImage peekImage_;  // kept while it fades out
    std::string peekLabel_;
    double peekOpacity_ = 0;
    QVariantAnimation fade_;
    Watches watches_;

    void placeBanner();
    void followPeek();
};

}  // namespace nimbalo
