#pragma once
// The inspector's two buttons of its own: the full-width pill for a page's
// actions, and the red delete button that ends an item's page.
#include <QAbstractButton>
#include <QString>

namespace nimbalo {

// A capsule as wide as it is offered and at least 30 points tall, its label
// placed by `alignment` inside a 12-point inset; the fill is the primary
// colour at 8 %, 16 % while pressed; disabled, the whole pill is drawn at
// 45 % and takes no clicks.
class InspectorPillButton : public QAbstractButton {
public:
    explicit InspectorPillButton(const QString& title, Qt::Alignment alignment = Qt::AlignCenter,
                                 QWidget* parent = nullptr);
    Qt::Alignment alignment() const { return alignment_; }
    // The opacity the pill is drawn at now.
    double drawnOpacity() const { return isEnabled() ? 1.0 : 0.45; }
    // The primary colour's share in the fill now.
    double fillOpacity() const { return isDown() ? 0.16 : 0.08; }
    // Where the label is drawn.
    QRectF labelRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    Qt::Alignment alignment_;
};

// "trash" and the title in red; runs the page's delete action on click
// (whatever the deletion asks or records is the action's).
class InspectorDeleteButton : public QAbstractButton {
public:
    explicit InspectorDeleteButton(const QString& title, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nimbalo
