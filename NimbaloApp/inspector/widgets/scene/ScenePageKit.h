#pragma once
// What the Scene page's sections share: bindings of style fields that hear
// every change of the style (and of any further field given), a pill with a
// symbol, plain accent and red text buttons, and a text in the secondary
// colour that follows the palette.
#include <QAbstractButton>
#include <QLabel>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "NimbaloApp/editing/scene/StyleField.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo::ScenePageKit {

// Hears the style and, when given, `more` (more watches of the caller's).
std::function<std::shared_ptr<void>(std::function<void()>)> styleWatch(
    AppModel& model, std::function<void(Watches&, const std::function<void()>&)> more = {});

template <class T>
Binding<T> styleField(AppModel& model, T ostrel::Style::*member) {
    AppModel* m = &model;
    return Binding<T>([m, member] { return m->style().*member; },
                      [m, member](const T& v) { SceneEdits::setStyleField(*m, member, v); },
                      styleWatch(model));
}

// A capsule button with a symbol before its title, as wide as it is given.
class SymbolPill : public QAbstractButton {
public:
    SymbolPill(const QString& symbol, const QString& title, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};

// A borderless text button: the accent colour, or red for a reset.
class TextButton : public QAbstractButton {
public:
    enum class Ink { accent, destructive };
    TextButton(const QString& title, Ink ink, double points, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ink ink_;
    double points_;
};

// A label in the secondary colour of the palette it inherits.
class QuietLabel : public QLabel {
public:
    QuietLabel(const QString& text, double points, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The scene page draws its symbols from the desktop's symbol map first, else the kit's own.
inline constexpr KitLook::SymbolPen kSceneSymbol{.bundledFirst = true};

}  // namespace nimbalo::ScenePageKit
