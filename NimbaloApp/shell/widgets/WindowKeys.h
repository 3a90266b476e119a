#pragma once
// The keys of one project window: an application-wide event filter that sees
// every key press before the window's widgets and menus do, while the
// window's content is on screen. The canvas takes Delete and Escape for the
// selection first (SelectionKeys, claimed from menu shortcuts too); any other
// key goes as a KeyPress, with the focus it arrives with, to the catalogue's
// key handler (Commands::handleKey), which takes it or lets it go on. A
// focused text field or control, an open menu and a modal prompt keep their
// keys.
#include <QObject>
#include <QPointer>

#include "NimbaloApp/model/KeyTable.h"

class QWidget;

namespace nimbalo {

struct Features;

class WindowKeys final : public QObject {
public:
    // `content`: the window content the keys serve; its window is the one
    // that must be in front.
    WindowKeys(Features& features, QWidget* content);
    ~WindowKeys() override;

    // Installs the filter (once) or removes it.
    void setInstalled(bool installed);
    bool installed() const { return installed_; }

    // The focus a key arriving at `receiver` now meets, as the catalogue's
    // key handler reads it.
    KeyFocus focusFor(QObject* receiver) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Features& features_;
    QPointer<QWidget> content_;
    bool installed_ = false;
    // The widget that took the focus last and why: a button or slider
    // clicked, or focused by the window's opening, is not the keyboard's.
    QPointer<QWidget> focused_;
    Qt::FocusReason reason_ = Qt::OtherFocusReason;

    Responder responder() const;
};

}  // namespace nimbalo
