#pragma once
// One labelled setting of a section: the title on one line at the left (cut
// short with an ellipsis when the row is narrow), a flexible gap of at least
// 8 points, the control at the right; at least 22 points tall.
#include <QString>
#include <QWidget>

namespace nimbalo {

// A one-line text cut with an ellipsis to the width it is given.
class RowLabel : public QWidget {
public:
    explicit RowLabel(const QString& text, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    // The text as drawn at the current width.
    QString shownText() const;
    void setColor(const QColor& color);
    // Invalid: the primary colour.
    QColor color() const { return color_; }
    void setAlignment(Qt::Alignment alignment);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

class InspectorRow : public QWidget {
public:
    // The row takes `control`.
    InspectorRow(const QString& title, QWidget* control, QWidget* parent = nullptr);
    RowLabel* label() const { return label_; }
    QWidget* control() const { return control_; }

private:
    RowLabel* label_;
    QWidget* control_;
};

}  // namespace nimbalo
