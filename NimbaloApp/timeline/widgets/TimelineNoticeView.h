#pragma once
// The model's one-line notice as a small capsule floating above the
// timeline, with a button that dismisses it at once. Hidden while there is
// no notice; the model decides how long one stays.
#include <QWidget>

#include "NimbaloApp/shell/Watches.h"

class QLabel;
class QToolButton;

namespace nimbalo {

class AppModel;

class TimelineNoticeView : public QWidget {
public:
    explicit TimelineNoticeView(AppModel& model, QWidget* parent = nullptr);

    QLabel* text() const { return text_; }
    QToolButton* dismiss() const { return dismiss_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppModel& model_;
    QLabel* text_;
    QToolButton* dismiss_;
    Watches watches_;
    void refresh();
};

}  // namespace nimbalo
