#pragma once
// The model's one-line notice as a small capsule floating above the
// timeline, with a button that dismisses it at once. Hidden while there is
// no notice; the model decides how long one stays. A notice that appears
// rises a few points from below as it fades in, unless motion is reduced.
#include <QWidget>

#include "NimbaloApp/kit/Watches.h"

class QGraphicsOpacityEffect;
class QLabel;
class QToolButton;
class QVariantAnimation;

namespace nimbalo {

class AppModel;

class TimelineNoticeView : public QWidget {
public:
    explicit TimelineNoticeView(AppModel& model, QWidget* parent = nullptr);

    QLabel* text() const { return text_; }
    QToolButton* dismiss() const { return dismiss_; }
    QSize sizeHint() const override;
    // Where the capsule rests; while it comes in it stands lower.
    void placeAt(QPoint rest);
    bool arriving() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppModel& model_;
    QLabel* text_;
    QToolButton* dismiss_;
    Watches watches_;
    QPoint rest_;
    QGraphicsOpacityEffect* fade_;
    QVariantAnimation* arrival_;
    void refresh();
    void arrive(double progress);
};

}  // namespace nimbalo
