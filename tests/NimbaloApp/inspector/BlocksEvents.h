#pragma once
// The pointer as the inspector blocks' widget tests move it: clicks at a
// point, entering and leaving a widget.
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace blocks {

inline void clickAt(QWidget* w, QPoint at) {
    const QPointF local(at), global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

inline void clickMiddle(QWidget* w) { clickAt(w, w->rect().center()); }

inline void pointerEnters(QWidget* w) {
    const QPointF local(w->rect().center());
    QEnterEvent enter(local, local, QPointF(w->mapToGlobal(w->rect().center())));
    QApplication::sendEvent(w, &enter);
}

inline void pointerLeaves(QWidget* w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

}  // namespace blocks
