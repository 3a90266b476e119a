// The device frames settings section as a person meets it: the badge, the
// rows that come with installed frames and mounted bezel disks, a disk's
// own Add, the status line, and the section's screenshot.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>

#include "NimbaloApp/inspector/widgets/features/BezelSettings.h"
#include "support/FakeDesktop.h"
#include "support/Shots.h"

namespace nimbalo::bezel_settings_gui_test {

namespace fs = std::filesystem;
using ostrel::Bezels::Bezel;

Bezel installedFrame(const std::string& id, const std::string& device) {
    Bezel b;
    b.id = id;
    b.device = device;
    b.category = ostrel::Bezels::category(device);
    return b;
}

struct BezelSettingsRig {
    QTemporaryDir dir;
    test::FakeDesktop desktop;
    ostrel::InlineWorkers workers;
    std::vector<Bezel> frames;
    std::vector<fs::path> volumes;
    std::vector<std::vector<fs::path>> installs;
    std::unique_ptr<BezelSettings> section;

    BezelSettingsRig() {
        ensureWidgetApplication();
        bezelsettings::Library l;
        l.folder = [] { return fs::path("/nowhere/Bezels"); };
        l.installed = [this](const fs::path&) { return frames; };
        l.volumes = [this] { return volumes; };
        l.install = [this](const std::vector<fs::path>& from, const fs::path&) {
            installs.push_back(from);
            frames.push_back(installedFrame("iPad Pro 13 - Space Black - Landscape", "iPad Pro 13"));
            return ostrel::Result<ostrel::Bezels::InstallResult, ostrel::SafeFs::Error>(
                ostrel::Bezels::InstallResult{{"iPad Pro 13 - Space Black - Landscape"}, {}});
        };
        section = std::make_unique<BezelSettings>(desktop, workers, l, 420);
        section->setFixedWidth(420);
    }
    // A mounted bezel disk holding one frame picture not yet added.
    fs::path disk() {
        const fs::path volume = fs::path(dir.path().toStdString()) / "Bezel-iPad";
        fs::create_directories(volume);
        std::ofstream(volume / "iPad Pro 13 - Space Black - Landscape.png") << "png";
        return volume;
    }
};

TEST(BezelSettingsGui, RowsFollowTheFramesAndDisks) {
    BezelSettingsRig r;
    r.section->show();
    EXPECT_EQ(r.section->badge()->text(), "None Added");
    EXPECT_FALSE(r.section->deviceList()->isVisibleTo(r.section.get()));
    EXPECT_FALSE(r.section->removeAll()->isVisibleTo(r.section.get()));
    EXPECT_TRUE(r.section->diskButtons().empty());

    r.frames = {installedFrame("iPhone 17 Pro - Silver - Portrait", "iPhone 17 Pro"),
                installedFrame("Pixel 10 Pro - Obsidian - Portrait", "Pixel 10 Pro")};
    r.volumes = {fs::path(r.dir.path().toStdString()) / "Photos", r.disk()};
    r.section->page().refresh(false);  // as when a disk is mounted
    EXPECT_EQ(r.section->badge()->text(), "2 Devices");
    EXPECT_TRUE(r.section->deviceList()->isVisibleTo(r.section.get()));
    EXPECT_TRUE(r.section->deviceList()->text().contains("iPhone 17 Pro"));
    EXPECT_TRUE(r.section->removeAll()->isVisibleTo(r.section.get()));
    ASSERT_EQ(r.section->diskButtons().size(), 1U);

    // The disk's own Add installs it, and once its frame is in it is offered no more.
    r.section->diskButtons()[0]->click();
    ASSERT_EQ(r.installs.size(), 1U);
    EXPECT_EQ(r.installs[0], (std::vector<fs::path>{r.disk()}));
    EXPECT_TRUE(r.section->diskButtons().empty());
    EXPECT_EQ(r.section->status()->text(), "Added 1 frame.");
    EXPECT_TRUE(r.section->status()->isVisibleTo(r.section.get()));
    EXPECT_EQ(r.section->badge()->text(), "3 Devices");
    EXPECT_TRUE(r.section->addFrames()->isEnabled());

    r.section->getFrames()->click();
    EXPECT_EQ(r.desktop.addresses.back(), std::string(ostrel::Bezels::appleDownloads));
    r.section->showInFinder()->click();
    EXPECT_EQ(r.desktop.revealed.size(), 1U);
}

TEST(BezelSettingsGui, TheChooserHandsOnFoldersAsWellAsPictures) {
    ensureWidgetApplication();
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    fs::create_directories(root / "PNGs");
    std::ofstream(root / "iPhone 17 Pro - Silver - Portrait.png") << "png";
    for (const std::string name : {"PNGs", "iPhone 17 Pro - Silver - Portrait.png"}) {
        std::vector<std::vector<fs::path>> chosen;
        std::unique_ptr<QFileDialog> dialog(
            BezelSettings::framesDialog(nullptr, [&](std::vector<fs::path> files) { chosen.push_back(files); }));
        dialog->setDirectory(dir.path());
        QDialog* asked = dialog.get();  // as the dialog's "Add" button asks
        asked->accept();  // nothing selected yet: the dialog stays
        EXPECT_TRUE(chosen.empty());
        dialog->selectFile(QString::fromStdString(name));
        asked->accept();
        ASSERT_EQ(chosen.size(), 1U) << name;
        EXPECT_EQ(chosen[0], (std::vector<fs::path>{root / name})) << name;
    }
}

TEST(BezelSettingsGui, Screenshot) {
    BezelSettingsRig r;
    r.frames = {installedFrame("iPhone 17 Pro - Silver - Portrait", "iPhone 17 Pro"),
                installedFrame("iPhone Air - Sky Blue - Portrait", "iPhone Air"),
                installedFrame("Pixel 10 Pro - Obsidian - Portrait", "Pixel 10 Pro")};
    r.volumes = {r.disk()};
    r.section->page().add({"/downloads/Bezels.dmg"});
    r.section->show();
    QApplication::processEvents();
    r.section->resize(420, r.section->sizeHint().height());
    QApplication::processEvents();
    EXPECT_FALSE(saveShot(*r.section, "bezel-settings.png").empty());
}

}  // namespace nimbalo::bezel_settings_gui_test
