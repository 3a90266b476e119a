#pragma once
// A titled slider of seconds (the move's In and Out): the title and the
// value above a track; drag or the arrow keys change it within its range.
// Writes only its binding.
#include <QWidget>
#include <optional>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class SecondsSlider : public QWidget {
public:
    SecondsSlider(const QString& title, double lower, double upper, Binding<double> value, QWidget* parent = nullptr);
    void setValue(Binding<double> value);
    double value() const { return value_ ? value_.get() : 0; }
    QString valueText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString title_;
    double lower_;
    double upper_;
    Binding<double> value_;
    bool dragging_ = false;
    QRectF track() const;
    void setFromX(double x);
};

}  // namespace nimbalo
