#pragma once
// One look of the looks popover: its picture in a 3:2 frame with rounded
// corners (a faint placeholder until the picture is rendered) over its name.
// The project's current look has a 2.5-point accent border and a semibold
// accent name; the others a 1-point border, darker while hovered.
#include <QAbstractButton>
#include <QImage>

#include <optional>

#include "NimbaloApp/model/Look.h"

namespace nimbalo {

class LookTile : public QAbstractButton {
public:
    LookTile(Look look, std::optional<QImage> image, bool selected, QWidget* parent = nullptr);

    const Look& look() const { return look_; }
    bool selected() const { return selected_; }
    bool hovering() const { return hovering_; }
    bool hasImage() const { return image_.has_value(); }
    void setSelected(bool selected);
    void setImage(std::optional<QImage> image);
    // The picture's frame.
    QRectF pictureRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(60, 60); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Look look_;
    std::optional<QImage> image_;
    bool selected_ = false;
    bool hovering_ = false;
};

}  // namespace nimbalo
