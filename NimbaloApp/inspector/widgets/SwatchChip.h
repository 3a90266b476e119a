#pragma once
// One round colour chip: the colour in a circle of `size`, a 3-point margin,
// and a 2-point ring in the accent colour when chosen (faint while the
// pointer is over it otherwise). The whole circle takes clicks.
#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

namespace nimbalo {

class SwatchChip : public QAbstractButton {
public:
    SwatchChip(const QColor& color, const QString& name, double size, QWidget* parent = nullptr);

    // Told of each hover change, after the chip took it.
    std::function<void(bool)> onHover;

    void setSelected(bool selected);
    bool selected() const { return selected_; }
    bool hovering() const { return hovering_; }
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    // The ring drawn now: the accent, faint primary or nothing.
    QColor ringColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void setHovering(bool on);

    QColor color_;
    double size_;
    bool selected_ = false;
    bool hovering_ = false;
};

}  // namespace nimbalo
