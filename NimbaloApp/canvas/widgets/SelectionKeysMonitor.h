#pragma once
// The application-wide key monitor of one project window's content: while
// the content is on screen it sees every key-down event before the window
// does, and takes Delete, Forward Delete and Escape for the selection when
// SelectionKeys says so. It also claims those keys from menu shortcuts.
#include <QObject>
#include <QPointer>

class QWidget;

namespace nimbalo {

struct Features;

class SelectionKeysMonitor final : public QObject {
public:
    // `content`: the window content the monitor serves.
    SelectionKeysMonitor(Features& features, QWidget* content);
    ~SelectionKeysMonitor() override;

    // Installs the monitor (once) or removes it.
    void setInstalled(bool installed);
    bool installed() const { return installed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Features& features_;
    QPointer<QWidget> content_;
    bool installed_ = false;
};

}  // namespace nimbalo
