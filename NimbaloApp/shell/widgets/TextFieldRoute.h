#pragma once
// The focused text field as the menu bar reaches it: the application's focus
// widget counts as text when it is a QLineEdit, a QTextEdit or a
// QPlainTextEdit, and the standard edit commands call its own cut, copy,
// paste, delete, select all, undo and redo. It keeps FieldUndo following the
// focus, window activation and the editors' undo state (refreshed on a later
// turn, once the change is done), and lets Undo and Redo reach the project
// when the focused field has nothing of its own to take back: a field would
// otherwise keep those keys even then. Interface thread only; one per
// application.
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "NimbaloApp/shell/FieldUndo.h"
#include "NimbaloApp/shell/TextFocus.h"

class QWidget;

namespace nimbalo {

class TextFieldRoute final : public QObject, public TextFocus {
public:
    // Follows the application's focus into `flags` (none: FieldUndo::shared()).
    explicit TextFieldRoute(FieldUndo* flags = nullptr);
    ~TextFieldRoute() override;

    bool isText() const override;
    bool canUndo() const override;
    bool canRedo() const override;
    void perform(TextCommand command) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldUndo& flags_;
    QPointer<QWidget> followed_;
    QMetaObject::Connection undoSignal_;
    QMetaObject::Connection redoSignal_;
    bool refreshQueued_ = false;

    void follow(QWidget* now);
    void refreshLater();
};

}  // namespace nimbalo
