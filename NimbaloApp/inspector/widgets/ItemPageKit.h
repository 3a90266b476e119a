#pragma once
// What the item pages share beyond the kit: a part of a page made anew only
// when what shapes it changes (so a control is never replaced under the
// pointer that drags it), a pill with a symbol before its title, a symbol
// drawn in a row, the delete row that ends a page, and watches of the
// model's fields that go with the page.
#include <QAbstractButton>
#include <QProperty>
#include <QPropertyNotifier>
#include <QString>
#include <QWidget>

#include "NimbaloApp/inspector/SliderFormat.h"
#include "NimbaloApp/model/Binding.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace nimbalo {

class InspectorDeleteButton;
class InspectorPillButton;
class ValueSlider;

// Holds one widget, made by `make` whenever `key` differs from the last one.
class RebuiltPart : public QWidget {
public:
    explicit RebuiltPart(QWidget* parent = nullptr);
    // True when the part was made anew; a null widget leaves it empty.
    bool show(const std::string& key, const std::function<QWidget*(QWidget* parent)>& make);
    QWidget* current() const { return current_; }

private:
    QVBoxLayout* column_;
    QWidget* current_ = nullptr;
    std::string key_;
    bool made_ = false;
};

// A system symbol drawn in the secondary colour (or `ink` when given).
class SymbolGlyph : public QWidget {
public:
    SymbolGlyph(const QString& symbol, int size, QWidget* parent = nullptr);
    QString symbol() const { return symbol_; }
    void setInk(const QColor& ink) { ink_ = ink; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QColor ink_;
};

// A centred pill whose label is a symbol and the title; spoken as the title.
InspectorPillButton* symbolPill(const QString& symbol, const QString& title, QWidget* parent);

// A page whose whole content is one rebuilt part over a stretch: the part.
RebuiltPart* rebuiltPage(QWidget* page);

// A slider of the kit over `value`; `reset` is what a double-click restores.
ValueSlider* pageSlider(const QString& title, Binding<float> value, ValueRange range, SliderFormat format,
                        std::optional<float> reset, QWidget* parent, const QString& help = {});

// The page's last row: the delete button inset as the title page's is.
InspectorDeleteButton* addDeleteRow(QVBoxLayout* column, QWidget* page, std::function<void()> action);

// Notifiers of model fields that end with the page.
class PageWatches {
public:
    template <class T>
    void on(QBindable<T> value, std::function<void()> changed) {
        notifiers_.push_back(std::make_shared<QPropertyNotifier>(value.addNotifier(std::move(changed))));
    }
    void clear() { notifiers_.clear(); }

private:
    std::vector<std::shared_ptr<QPropertyNotifier>> notifiers_;
};

}  // namespace nimbalo
