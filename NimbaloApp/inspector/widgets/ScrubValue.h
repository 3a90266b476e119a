#pragma once
// The kit's small number field: the value as formatted text in a rounded
// box; drag sideways to scrub it, click to type a new one. Its rules are
// ScrubState's; this draws it, routes the pointer, keyboard and focus to
// them, and offers the reset item. It writes only its binding.
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "NimbaloApp/inspector/ScrubState.h"
#include "NimbaloApp/inspector/widgets/KitAccessible.h"

namespace nimbalo {

class ScrubTextField;

class ScrubValue : public QWidget, public KitAccessibleControl {
public:
    // `pill`: as wide as its text, trailing text (a slider's number);
    // `box`: fills its width, leading text (axis and icon fields).
    enum class Look { pill, box };

    struct Setup {
        QString title;  // the spoken label, and the text field's
        Binding<float> value;
        ValueRange range;
        SliderFormat format = SliderFormat::percent;
        Look look = Look::box;
        std::optional<float> resetTo;
        bool accessible = true;  // false: the owner carries its label and value
    };

    ScrubValue(Setup setup, KitSeams seams, QWidget* parent = nullptr);
    ~ScrubValue() override;

    ScrubState& state() { return *state_; }
    const QString& title() const { return title_; }
    Look look() const { return look_; }
    // The text field while typing; hidden otherwise.
    QLineEdit* textField() const;
    // The context menu: one reset item when a reset value is given, else empty.
    QMenu* contextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role kitRole() const override { return QAccessible::Slider; }
    QString kitName() const override { return title_; }
    QString kitValue() const override;
    QList<QWidget*> kitParts() const override;
    bool kitHidden() const override { return !accessible_; }
    std::optional<Adjustable> kitAdjustable() const override;
    void kitAdjust(double value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showTextField();
    void endTyping();
    QRectF box() const;

    QString title_;
    Look look_;
    bool accessible_;
    std::unique_ptr<ScrubState> state_;
    ScrubTextField* field_ = nullptr;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
