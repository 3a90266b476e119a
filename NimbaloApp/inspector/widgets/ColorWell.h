#pragma once
// The inspector's control for any colour: a chip (a colour dot in a rainbow
// ring) or a square showing the bound colour. A click hands the shared colour
// panel to this well, and every colour the panel reports is written to the
// binding as it comes. The well lets the panel go when it is destroyed or
// bound to another item, so the panel never recolours something no longer
// shown.
#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class ColorPanelLink;

// The application's one link to its one colour panel (a non-modal colour
// dialog without opacity that reports as the user drags). The window lets it
// go when it stops being the active window.
ColorPanelLink& sharedColorPanelLink();

// Lets the link go when `window` stops being the active window for another
// window of the application (not for the colour panel itself, nor when the
// whole application goes to the background), so the panel never recolours an
// item of a window the user left. For each project window, once.
void releaseColorPanelWhenLeft(QWidget* window, ColorPanelLink& link = sharedColorPanelLink());

class ColorWell : public QAbstractButton {
public:
    enum class Look { chip, square };

    // Without a link the well uses the shared one.
    ColorWell(const QString& title, Binding<QColor> color, Look look, std::optional<QString> spoken = {},
              ColorPanelLink* link = nullptr, QWidget* parent = nullptr);
    ~ColorWell() override;

    // Binds the well to another item's colour; the panel lets go of it.
    void setBinding(Binding<QColor> color);
    Look look() const { return look_; }
    const QUuid& id() const { return id_; }
    bool hovering() const { return hovering_; }
    QColor shownColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void openPanel();
    void watchBinding();

    QString title_;
    Binding<QColor> color_;
    Look look_;
    ColorPanelLink* link_;
    QUuid id_ = QUuid::createUuid();
    bool hovering_ = false;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
