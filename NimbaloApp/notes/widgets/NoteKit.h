#pragma once
// The painted pieces the notes views share: a symbol kept as the widget's
// "symbol" property, the working spinner, capsule and pill buttons, the
// round send and stop button, and the palette's colour of a tone.
#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <string>

#include "NimbaloApp/notes/NoteViews.h"

class QLabel;

namespace nimbalo::notes {

QColor toneColor(Tone tone, const QPalette& palette, double opacity = 1);
QFont sized(QFont font, double points, QFont::Weight weight = QFont::Normal);
// A label that wraps, in the given size and tone.
QLabel* textLabel(const QString& text, double points, Tone tone, QWidget* parent, QFont::Weight weight = QFont::Normal);

class SymbolView : public QWidget {
public:
    SymbolView(const std::string& symbol, Tone tone, QSize box, QWidget* parent = nullptr);
    void setSymbol(const std::string& symbol);
    std::string symbol() const { return property("symbol").toString().toStdString(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone tone_;
};

// The small circular progress indicator of a working note.
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Text on a capsule: the ready-made notes, the choices, the pills.
class Capsule : public QAbstractButton {
public:
    Capsule(const QString& text, Tone fill, double opacity, QWidget* parent = nullptr, double points = 11.5);
    // The action row's pill: centred, medium, at least 30 high, as wide as offered.
    static Capsule* pill(const QString& text, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone fill_;
    double opacity_;
    bool pill_ = false;
};

// A symbol centred in a filled circle: the send and the stop button.
class RoundButton : public QAbstractButton {
public:
    RoundButton(const std::string& symbol, QWidget* parent = nullptr);
    void setFill(const QColor& fill);
    QColor fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

}  // namespace nimbalo::notes
