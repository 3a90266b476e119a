// The device frames settings section's rules: the badge and device lines,
// what an installation says, which mounted disks are offered, and what
// adding and removing do (disk images only handed to the desktop, the rest
// installed off the interface thread, every change announced to the pickers).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "NimbaloApp/inspector/features/BezelSettingsRules.h"
#include "NimbaloApp/inspector/features/BezelsChanged.h"
#include "support/FakeDesktop.h"

namespace nimbalo::bezel_settings_test {

namespace fs = std::filesystem;
using ostrel::Bezels::Bezel;
using ostrel::Bezels::Category;
using ostrel::Bezels::InstallResult;
using InstallAnswer = ostrel::Result<InstallResult, ostrel::SafeFs::Error>;

TEST(BezelSettingsWords, BadgeLinesAndInstallMessages) {
    EXPECT_EQ(bezelsettings::badge(0), "None Added");
    EXPECT_EQ(bezelsettings::badge(2), "2 Devices");

    const std::vector<ostrel::Bezels::Device> devices{{"Pixel 10 Pro", Category::android, {}},
                                                      {"iPhone 17", Category::iPhone, {}},
                                                      {"iPhone Air", Category::iPhone, {}}};
    const auto lines = bezelsettings::deviceLines(devices);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"iPhone", "iPhone 17, iPhone Air"}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"Android", "Pixel 10 Pro"}));

    const auto skipped = [](int n) {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 1; i <= n; ++i) out.emplace_back("f" + std::to_string(i) + ".png", "can't be read");
        return out;
    };
    struct Case {
        InstallAnswer result;
        std::string text;
    };
    const Case cases[] = {
        {InstallResult{{"a"}, {}}, "Added 1 frame."},
        {InstallResult{{"a", "b"}, {}}, "Added 2 frames."},
        {InstallResult{{}, {}}, "No device frames found there."},
        {InstallResult{{"a"}, skipped(2)}, "Added 1 frame. Left out 2: f1.png (can't be read), f2.png (can't be read)"},
        {InstallResult{{}, skipped(5)},
         "No device frames found there. Left out 5: f1.png (can't be read), f2.png (can't be read), f3.png (can't "
         "be read)\u2026"},
        {ostrel::fail(ostrel::SafeFs::Error{13, "Permission denied."}), "Couldn't add them: Permission denied."},
    };
    for (const Case& c : cases) EXPECT_EQ(bezelsettings::installMessage(c.result), c.text);
}

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "png";
}

TEST(BezelSettingsDisks, OnlyBezelVolumesWithFramesNotYetAdded) {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    const std::string frame = "iPhone 17 Pro - Silver - Portrait";
    touch(root / "Bezel-Phones" / "PNG" / (frame + ".png"));
    touch(root / "Photos" / (frame + ".png"));                   // not a bezel disk, whatever it holds
    touch(root / "Bezel-Done" / (frame + ".png"));               // all added already
    touch(root / "Bezel-Odd" / "holiday.png");                   // nothing named like a frame
    touch(root / "Bezel-Two" / "iPad Pro - Space Black.png");    // a frame still to add
    touch(root / "Bezel-Two" / (frame + ".png"));
    Bezel added;
    added.id = frame;
    const std::vector<fs::path> volumes{root / "Photos", root / "Bezel-Two", root / "Bezel-Done",
                                        root / "Bezel-Odd", root / "Bezel-Phones"};
    EXPECT_EQ(bezelsettings::offeredVolumes(volumes, {added}),
              (std::vector<fs::path>{root / "Bezel-Two"}));
    EXPECT_EQ(bezelsettings::offeredVolumes(volumes, {}),
              (std::vector<fs::path>{root / "Bezel-Two", root / "Bezel-Done", root / "Bezel-Phones"}));
}

// A page over a fake library whose installs and removals are recorded.
struct BezelPageRig {
    test::FakeDesktop desktop;
    ostrel::InlineWorkers workers;
    std::vector<std::vector<fs::path>> installs;
    InstallAnswer answer = InstallResult{{"a"}, {}};
    bool removes = true;
    std::vector<Bezel> frames;  // what the folder lists
    int announced = 0;
    std::shared_ptr<void> listening = BezelsChanged::shared().listen([this] { ++announced; });
    bezelsettings::Page page;

    BezelPageRig() : page(desktop, workers, library()) {}
    bezelsettings::Library library() {
        bezelsettings::Library l;
        l.folder = [] { return fs::path("/nowhere/Bezels"); };
        l.installed = [this](const fs::path&) { return frames; };
        l.volumes = [] { return std::vector<fs::path>{}; };
        l.install = [this](const std::vector<fs::path>& from, const fs::path&) {
            installs.push_back(from);
            Bezel added;
            added.id = "iPhone 17 Pro - Silver - Portrait";
            added.device = "iPhone 17 Pro";
            frames.push_back(added);
            return answer;
        };
        l.removeAll = [this](const fs::path&) -> ostrel::Status<ostrel::SafeFs::Error> {
            if (removes) return ostrel::Ok{};
            return ostrel::fail(ostrel::SafeFs::Error{1, "Busy."});
        };
        return l;
    }
};

TEST(BezelSettingsPage, DiskImagesGoToTheDesktopAndTheRestIsInstalled) {
    BezelPageRig r;
    r.page.add({});
    EXPECT_EQ(r.page.status(), "");  // nothing at all: nothing said

    r.page.add({"/downloads/Bezels.DMG"});
    ASSERT_EQ(r.desktop.addresses.size(), 1U);
    EXPECT_EQ(r.desktop.addresses[0], "file:///downloads/Bezels.DMG");
    EXPECT_TRUE(r.installs.empty());
    EXPECT_EQ(r.page.status(), "Agree to Apple's licence in the window that opens, then add the disk that appears.");
    EXPECT_EQ(r.announced, 0);

    r.page.add({"/downloads/More bezels (1).dmg", "/downloads/PNGs"});
    ASSERT_EQ(r.desktop.addresses.size(), 2U);
    EXPECT_EQ(r.desktop.addresses[1], "file:///downloads/More%20bezels%20(1).dmg");  // encoded: the desktop opens only whole addresses
    ASSERT_EQ(r.installs.size(), 1U);
    EXPECT_EQ(r.installs[0], (std::vector<fs::path>{"/downloads/PNGs"}));
    EXPECT_EQ(r.page.status(), "Added 1 frame.");
    EXPECT_FALSE(r.page.working());
    ASSERT_EQ(r.page.devices().size(), 1U);  // read again once installed
    EXPECT_EQ(r.page.devices()[0].name, "iPhone 17 Pro");
    EXPECT_EQ(r.announced, 1);

    // A failed install still re-reads and announces: some frames may be in place.
    r.answer = ostrel::fail(ostrel::SafeFs::Error{28, "No space left on device."});
    r.page.add({"/downloads/PNGs"});
    EXPECT_EQ(r.page.status(), "Couldn't add them: No space left on device.");
    EXPECT_EQ(r.announced, 2);
}

TEST(BezelSettingsPage, RemoveAllSaysWhetherEveryFrameWentAndTheFolderIsRevealed) {
    BezelPageRig r;
    r.page.removeAll();
    EXPECT_EQ(r.page.status(), "Removed every device frame.");
    r.removes = false;
    r.page.removeAll();
    EXPECT_EQ(r.page.status(), "Couldn't remove every device frame.");
    EXPECT_EQ(r.announced, 2);

    r.page.showFolder();
    ASSERT_EQ(r.desktop.revealed.size(), 1U);
    EXPECT_EQ(r.desktop.revealed[0], (std::vector<fs::path>{"/nowhere/Bezels"}));
    r.page.getAppleFrames();
    EXPECT_EQ(r.desktop.addresses.back(), std::string(ostrel::Bezels::appleDownloads));
}

}  // namespace nimbalo::bezel_settings_test
