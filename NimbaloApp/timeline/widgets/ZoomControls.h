#pragma once
// The header's right group: the zoom suggestion chip, the snapping and
// effects-follow-clips switches (compact levels 0 to 2), zoom out, the
// slider (levels 0 and 1), zoom in and "Fit" (level 0 only).
#include <QWidget>

#include "NimbaloApp/kit/widgets/CommandButton.h"

namespace nimbalo {

struct Features;
class AxisPreview;
class ModeToggle;
class ZoomSlider;

class ZoomControls : public QWidget {
public:
    ZoomControls(Features& features, AxisPreview& preview, int compact, QWidget* parent = nullptr);
    void refresh();

    ModeToggle* snapping() const { return snapping_; }
    ModeToggle* effects() const { return effects_; }
    QToolButton* zoomOut() const { return out_; }
    QToolButton* zoomIn() const { return in_; }
    QToolButton* fit() const { return fit_; }
    ZoomSlider* slider() const { return slider_; }

private:
    Features& f_;
    ModeToggle* snapping_;
    ModeToggle* effects_;
    CommandButton* out_;
    ZoomSlider* slider_ = nullptr;
    CommandButton* in_;
    CommandButton* fit_ = nullptr;
};

}  // namespace nimbalo
