#pragma once
// The band shown instead of thumbnails when the recording is a still
// picture: the picture, a "Screenshot" label and a menu of how long the
// picture plays. A click selects it as clip 0 (or deselects it); it neither
// ends a skim nor asks about the lane lock.
#include <QImage>
#include <QWidget>
#include <optional>

class QToolButton;

namespace nimbalo {

struct Features;

class StillStrip : public QWidget {
public:
    explicit StillStrip(Features& features, QWidget* parent = nullptr);
    void set(std::optional<QImage> image, double seconds);
    QToolButton* lengthButton() const { return length_; }
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Features& f_;
    std::optional<QImage> image_;
    double seconds_ = 0;
    QToolButton* length_;

    QRectF pictureRect() const;
    void place();
};

}  // namespace nimbalo
