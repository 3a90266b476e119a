#pragma once
// The recording controls' item in the system tray: a picture of a red dot and
// the running time, and a menu built afresh each time it opens. Without a
// tray host nothing shows, but the item keeps its text for whoever asks.
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "NimbaloApp/recording/RecordingControls.h"

class QMenu;
class QSystemTrayIcon;

namespace nimbalo {

class RecordingTray final : public StatusItemPort {
public:
    explicit RecordingTray(RecordingControls& controls);
    ~RecordingTray() override;
    RecordingTray(const RecordingTray&) = delete;
    RecordingTray& operator=(const RecordingTray&) = delete;

    void show() override;
    void remove() override;
    void setTitle(const std::string& text, const std::string& label, const std::string& toolTip) override;

    // The red dot, 9 by 9, then `text`, in the palette's text colour.
    static QImage picture(const QString& text);
    // Fills `menu` with `items`, dropping what it held.
    static void fill(QMenu& menu, const std::vector<ControlsMenuItem>& items);

    QMenu& menu() const { return *menu_; }
    bool isShown() const { return shown_; }
    const QString& text() const { return text_; }
    const QString& label() const { return label_; }
    const QString& toolTip() const { return toolTip_; }

private:
    RecordingControls& controls_;
    std::unique_ptr<QMenu> menu_;
    // Present while shown on a tray host.
    std::unique_ptr<QSystemTrayIcon> icon_;
    bool shown_ = false;
    QString text_;
    QString label_;
    QString toolTip_;
};

}  // namespace nimbalo
