#pragma once
// The timeline's strip of note pins, one speech bubble per note at the
// playhead time it was given, coloured by its state; a working note's pin
// wears an open ring and pulses (still under reduced motion). A click goes
// to the note's moment and opens it on the notes tab.
#include <QAbstractButton>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <vector>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/notes/NoteViews.h"

namespace nimbalo {

struct Features;
class ReduceMotion;

class NotePin final : public QAbstractButton {
public:
    NotePin(const CutNote& note, notes::NotePins::Ink ink, QWidget* parent);
    std::string symbol() const { return property("symbol").toString().toStdString(); }
    notes::NotePins::Ink ink() const { return ink_; }
    bool ringed() const { return ringed_; }
    void setPulse(double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    notes::NotePins::Ink ink_;
    bool ringed_ = false;
    double pulse_ = 1;
};

class NotePins final : public QWidget {
public:
    using Scale = std::function<notes::PinScale()>;
    NotePins(Features& window, Scale scale, ReduceMotion* reduceMotion = nullptr, QWidget* parent = nullptr);
    // Places the pins for the scale and the notes as they are now.
    void refresh();
    const std::vector<NotePin*>& pins() const { return pins_; }
    bool pulsing() const { return pulse_.state() == QAbstractAnimation::Running; }

protected:
    // A layout request: the scale may have changed.
    bool event(QEvent* event) override;

private:
    Features& window_;
    Scale scale_;
    ReduceMotion* reduceMotion_;
    std::vector<NotePin*> pins_;
    notes::PinScale placed_{0, 0};
    QVariantAnimation pulse_;
    Watches watches_;
};

}  // namespace nimbalo
