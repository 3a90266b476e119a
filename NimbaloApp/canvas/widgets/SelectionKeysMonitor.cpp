#include "NimbaloApp/canvas/widgets/SelectionKeysMonitor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "NimbaloApp/canvas/SelectionKeys.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/KeyTable.h"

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

SelectionKeys::Where whereOf(QObject* receiver, const QWidget* content) {
    SelectionKeys::Where where;
    const auto* widget = qobject_cast<QWidget*>(receiver);
    const QWidget* window = widget ? widget->window() : nullptr;
    where.inWindow = window != nullptr;
    where.modelsWindow = window && content && window == content->window();
    where.mainAndKey = window && QApplication::activeWindow() == window;
    where.sheetAttached = QApplication::activeModalWidget() != nullptr;
    where.textFocused = editsText(QApplication::focusWidget());
    return where;
}

}  // namespace

SelectionKeysMonitor::SelectionKeysMonitor(Features& features, QWidget* content)
    : QObject(content), features_(features), content_(content) {}

SelectionKeysMonitor::~SelectionKeysMonitor() { setInstalled(false); }

void SelectionKeysMonitor::setInstalled(bool installed) {
    if (installed == installed_ || !QCoreApplication::instance()) return;
    if (installed)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
    installed_ = installed;
}

bool SelectionKeysMonitor::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyPress press = KeyTable::fromQt(key->key(), key->modifiers(), key->text());
    const auto action = SelectionKeys::decide(features_.model, press, whereOf(watched, content_));
    if (action == SelectionKeys::Action::pass) return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken from the menus: the key comes back as a key press.
        event->accept();
        return true;
    }
    return SelectionKeys::perform(features_, action);
}

}  // namespace nimbalo
