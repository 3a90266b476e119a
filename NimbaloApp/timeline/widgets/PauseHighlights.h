#pragma once
// Red marks over the video row for every stretch the pause trim would cut,
// drawn only while the trim-pauses popover of this window is open. Takes no
// clicks: presses and hovers reach the row beneath.
#include <QWidget>

#include <functional>

#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

struct Features;

class PauseHighlights : public QWidget {
public:
    // `x`: a timeline time to a position from this widget's left edge.
    PauseHighlights(Features& window, std::function<double(double)> x, QWidget* parent = nullptr);
    void setPosition(std::function<double(double)> x);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Features& window_;
    std::function<double(double)> x_;
    Watches watches_;
};

}  // namespace nimbalo
