#pragma once
// A notice floating at the top of the canvas: a symbol and a line of text,
// and perhaps a button, on the floating glass of the editor (a capsule, or a
// rounded rectangle for the preview's error).
#include <QWidget>

#include <string>

class QLabel;
class QPushButton;

namespace nimbalo {

class CanvasNotice final : public QWidget {
public:
    enum class Shape : uint8_t { capsule, rounded };
    CanvasNotice(Shape shape, QMargins padding, QWidget* parent = nullptr);

    void setContent(const std::string& symbol, const QString& text);
    QString text() const;
    // A button after the text; the notice keeps it.
    QPushButton* addButton(const QString& title, bool prominent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
    QLabel* symbol_;
    QLabel* text_;
};

}  // namespace nimbalo
