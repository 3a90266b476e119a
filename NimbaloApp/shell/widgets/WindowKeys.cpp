#include "NimbaloApp/shell/widgets/WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include "NimbaloApp/canvas/SelectionKeys.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {

namespace {

bool editsText(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return false;
}

// A list takes no key the window wants; a button, slider, tab bar or pop-up does.
Responder responderOf(const QWidget* w) {
    if (!w) return Responder::none;
    if (editsText(w)) return Responder::text;
    if (qobject_cast<const QAbstractItemView*>(w)) return Responder::table;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w))
        return Responder::control;
    return Responder::view;
}

// A menu open or a modal prompt up: the key is theirs.
bool somethingOver() { return QApplication::activePopupWidget() || QApplication::activeModalWidget(); }

SelectionKeys::Where whereOf(QObject* receiver, const QWidget* content) {
    SelectionKeys::Where where;
    const auto* widget = qobject_cast<QWidget*>(receiver);
    const QWidget* window = widget ? widget->window() : nullptr;
    where.inWindow = window != nullptr;
    where.modelsWindow = window && content && window == content->window();
    where.mainAndKey = window && QApplication::activeWindow() == window;
    where.sheetAttached = somethingOver();
    where.textFocused = editsText(QApplication::focusWidget());
    return where;
}

}  // namespace

WindowKeys::WindowKeys(Features& features, QWidget* content)
    : QObject(content), features_(features), content_(content) {}

WindowKeys::~WindowKeys() { setInstalled(false); }

void WindowKeys::setInstalled(bool installed) {
    if (installed == installed_ || !QCoreApplication::instance()) return;
    if (installed)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
    installed_ = installed;
}

KeyFocus WindowKeys::focusFor(QObject* receiver) const {
    KeyFocus focus;
    const QWidget* ours = content_ ? content_->window() : nullptr;
    const auto* widget = qobject_cast<QWidget*>(receiver);
    // A key for another window (a floating panel, another project) is not ours.
    const bool here = widget && widget->window() == ours;
    focus.windowIsKey = ours && here && QApplication::activeWindow() == ours;
    focus.sheetAttached = somethingOver();
    focus.firstResponder = responder();
    return focus;
}

Responder WindowKeys::responder() const {
    QWidget* w = QApplication::focusWidget();
    const Responder r = responderOf(w);
    // As on the desktop the editor comes from, a click leaves the keys with
    // the window; only Tab and the like make a control the keyboard's.
    const bool byKeyboard = w != focused_ || (reason_ != Qt::MouseFocusReason && reason_ != Qt::ActiveWindowFocusReason &&
                                              reason_ != Qt::PopupFocusReason);
    return r == Responder::control && !byKeyboard ? Responder::view : r;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::FocusIn && watched->isWidgetType()) {
        focused_ = static_cast<QWidget*>(watched);
        reason_ = static_cast<QFocusEvent*>(event)->reason();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    // The window system's window hands the key on to the focused widget: it
    // is decided there, once.
    if (!watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyPress press = KeyTable::fromQt(key->key(), key->modifiers(), key->text());
    const auto action = SelectionKeys::decide(features_.model, press, whereOf(watched, content_));
    if (action != SelectionKeys::Action::pass) {
        if (type == QEvent::ShortcutOverride) {
            // Taken from the menus: the key comes back as a key press.
            event->accept();
            return true;
        }
        return SelectionKeys::perform(features_, action);
    }
    // The window's own keys are no menu's shortcuts: they wait for the press.
    if (type == QEvent::ShortcutOverride) return false;
    return Commands::handleKey(features_, press, focusFor(watched));
}

}  // namespace nimbalo
