#pragma once
// The chip over the canvas's top-left corner in the edit mode: the scene, or
// the motion and the look, on a dark floating capsule; a click takes the
// window to the style mode.
#include <QAbstractButton>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/shell/StyleChipText.h"

namespace nimbalo {

class StyleChip final : public QAbstractButton {
public:
    explicit StyleChip(Features& window, QWidget* parent = nullptr);

    const ChipText& chip() const { return chip_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Features& window_;
    ChipText chip_;
    Watches watches_;
    bool hovered_ = false;

    void refresh();
};

}  // namespace nimbalo
