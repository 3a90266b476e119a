#pragma once
// The thin line with a time label that follows the pointer while the user
// skims the video row. It overhangs the row upwards (the label stands 16
// points above it), so the row places it as a sibling in its own parent;
// it takes no clicks.
#include <QWidget>

namespace nimbalo {

class SkimLine : public QWidget {
public:
    static constexpr double kFrame = 60;
    static constexpr double kRaise = 16;
    explicit SkimLine(QWidget* parent = nullptr);
    // Centres the line on `x` in the parent, over a row whose top is `top`,
    // `height` tall, labelled `text`.
    void place(double x, double top, double height, const QString& text);
    const QString& text() const { return text_; }
    // The line's x in the parent.
    double lineX() const { return geometry().x() + width() / 2.0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    double height_ = 0;
};

}  // namespace nimbalo
