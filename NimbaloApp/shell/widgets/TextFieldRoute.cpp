#include "NimbaloApp/shell/widgets/TextFieldRoute.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {

namespace {

QWidget* focusedText() {
    QWidget* w = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return w;
    return nullptr;
}

// The editable document of a text view; none for a field or a read-only view.
QTextDocument* editableDocument(QWidget* w) {
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->isReadOnly() ? nullptr : t->document();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->isReadOnly() ? nullptr : t->document();
    return nullptr;
}

bool fieldCanUndo(QWidget* w, bool redo) {
    if (auto* f = qobject_cast<QLineEdit*>(w))
        return !f->isReadOnly() && (redo ? f->isRedoAvailable() : f->isUndoAvailable());
    if (QTextDocument* d = editableDocument(w)) return redo ? d->isRedoAvailable() : d->isUndoAvailable();
    return false;
}

template <class View>
void performOnView(View* t, TextCommand command) {
    switch (command) {
    case TextCommand::cut: t->cut(); break;
    case TextCommand::copy: t->copy(); break;
    case TextCommand::paste: t->paste(); break;
    case TextCommand::remove: {
        if (t->isReadOnly()) break;
        QTextCursor c = t->textCursor();
        c.removeSelectedText();
        t->setTextCursor(c);
        break;
    }
    case TextCommand::selectAll: t->selectAll(); break;
    case TextCommand::undo: t->undo(); break;
    case TextCommand::redo: t->redo(); break;
    }
}

void performOnField(QLineEdit* f, TextCommand command) {
    switch (command) {
    case TextCommand::cut: f->cut(); break;
    case TextCommand::copy: f->copy(); break;
    case TextCommand::paste: f->paste(); break;
    // Delete takes away the selection, never a character beside the cursor.
    case TextCommand::remove:
        if (f->hasSelectedText() && !f->isReadOnly()) f->del();
        break;
    case TextCommand::selectAll: f->selectAll(); break;
    case TextCommand::undo: f->undo(); break;
    case TextCommand::redo: f->redo(); break;
    }
}

}  // namespace

TextFieldRoute::TextFieldRoute(FieldUndo* flags) : flags_(flags ? *flags : FieldUndo::shared()) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        follow(now);
        refreshLater();
    });
    connect(app, &QGuiApplication::focusWindowChanged, this, [this] { refreshLater(); });
    app->installEventFilter(this);
    follow(QApplication::focusWidget());
    refreshLater();
}

TextFieldRoute::~TextFieldRoute() {
    disconnect(undoSignal_);
    disconnect(redoSignal_);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool TextFieldRoute::isText() const { return focusedText() != nullptr; }
bool TextFieldRoute::canUndo() const { return fieldCanUndo(focusedText(), false); }
bool TextFieldRoute::canRedo() const { return fieldCanUndo(focusedText(), true); }

void TextFieldRoute::perform(TextCommand command) {
    QWidget* w = focusedText();
    if (auto* f = qobject_cast<QLineEdit*>(w)) return performOnField(f, command);
    if (auto* t = qobject_cast<QTextEdit*>(w)) return performOnView(t, command);
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return performOnView(t, command);
}

void TextFieldRoute::follow(QWidget* now) {
    disconnect(undoSignal_);
    disconnect(redoSignal_);
    followed_ = now;
    // A field has no signal of its undo state; its text changes with every step.
    if (auto* f = qobject_cast<QLineEdit*>(now)) {
        undoSignal_ = connect(f, &QLineEdit::textChanged, this, [this] { refreshLater(); });
    } else if (auto* t = qobject_cast<QTextEdit*>(now)) {
        undoSignal_ = connect(t, &QTextEdit::undoAvailable, this, [this] { refreshLater(); });
        redoSignal_ = connect(t, &QTextEdit::redoAvailable, this, [this] { refreshLater(); });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(now)) {
        undoSignal_ = connect(p, &QPlainTextEdit::undoAvailable, this, [this] { refreshLater(); });
        redoSignal_ = connect(p, &QPlainTextEdit::redoAvailable, this, [this] { refreshLater(); });
    }
}

void TextFieldRoute::refreshLater() {
    if (refreshQueued_) return;
    refreshQueued_ = true;
    // After the change that told us has finished its step.
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        flags_.refresh(this);
    });
}

bool TextFieldRoute::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || watched != QApplication::focusWidget()) return false;
    QWidget* text = focusedText();
    if (!text) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    static const QKeySequence undoKeys = KeyMap::sequence(Commands::get(CommandId::undo).shortcut);
    static const QKeySequence redoKeys = KeyMap::sequence(Commands::get(CommandId::redo).shortcut);
    const QKeySequence pressed(key->keyCombination());
    const bool undo = pressed == undoKeys;
    const bool redo = pressed == redoKeys;
    if (!undo && !redo) return false;
    // The field would take the key even with nothing to undo: it goes to the
    // menu's Undo, which then moves the project.
    if (fieldCanUndo(text, redo)) return false;
    event->ignore();
    return true;
}

}  // namespace nimbalo
