#pragma once
// The timeline zoom as a small slider, 84 by 22 points: a track, the part
// up to the knob filled, a white knob. A drag sets the zoom from where the
// pointer is (1 or 12 past the ends); it writes only the binding it is given.
#include <QWidget>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class ZoomSlider : public QWidget {
public:
    explicit ZoomSlider(Binding<double> value, QWidget* parent = nullptr);
    void refresh();
    QSize sizeHint() const override { return {84, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Binding<double> value_;
    void setFromX(double x);
};

}  // namespace nimbalo
