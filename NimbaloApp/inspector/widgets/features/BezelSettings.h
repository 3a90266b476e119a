#pragma once
// The Settings window's "Device Frames" section: the count of devices added,
// how to get Apple's frames, adding frames from a chooser or a drop, the
// mounted bezel disks with their own Add, the devices installed by category,
// Show in Finder, Remove All, and the last message. The state is
// bezelsettings::Page; this only shows it. Re-read when shown and when a
// disk is mounted or unmounted under the removable-media folders.
#include <QFileSystemWatcher>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <vector>

#include "NimbaloApp/inspector/features/BezelSettingsRules.h"

class QAbstractButton;
class QFileDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nimbalo {

class BezelSettings : public QWidget {
public:
    // Asks the user for files and hands them on (nothing when cancelled).
    using Chooser = std::function<void(QWidget* over, std::function<void(std::vector<std::filesystem::path>)>)>;

    // `width`: the column it is laid out in, for its wrapped texts.
    BezelSettings(Desktop& desktop, ostrel::Workers& workers, bezelsettings::Library library, int width,
                  QWidget* parent = nullptr);
    ~BezelSettings() override;

    // A file dialog for pictures, disk images, folders and volumes, opened without blocking.
    static Chooser& chooser();
    // That dialog, not yet open: "Add" hands on what is selected, folders too.
    static QFileDialog* framesDialog(QWidget* over, std::function<void(std::vector<std::filesystem::path>)> chosen);

    bezelsettings::Page& page() { return page_; }
    QLabel* badge() const { return badge_; }
    QPushButton* getFrames() const { return getFrames_; }
    QPushButton* addFrames() const { return addFrames_; }
    // The mounted disks' Add buttons, in order.
    const std::vector<QPushButton*>& diskButtons() const { return diskButtons_; }
    QLabel* deviceList() const { return devices_; }
    QPushButton* showInFinder() const { return show_; }
    QPushButton* removeAll() const { return remove_; }
    QLabel* status() const { return status_; }
    bool dropping() const { return dropping_; }
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropping(bool on);
    void watchMedia();
    void fitText(QLabel* label);

    bezelsettings::Page page_;
    int width_;
    QLabel* badge_;
    QWidget* actions_;
    QPushButton* getFrames_;
    QPushButton* addFrames_;
    QWidget* busy_;
    QVBoxLayout* disks_;
    std::vector<QPushButton*> diskButtons_;
    QLabel* devices_;
    QWidget* folderActions_;
    QPushButton* show_;
    QPushButton* remove_;
    QLabel* status_;
    QFileSystemWatcher mediaWatch_;
    bool dropping_ = false;
};

}  // namespace nimbalo
