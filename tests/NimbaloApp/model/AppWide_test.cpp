// Recently opened files kept in the user's settings file, read back by the
// next run, with bookmarks only in a sandboxed run.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/FileAccess.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;

// A settings folder of its own under XDG_CONFIG_HOME, for one test.
class Recents : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("appwide-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        unsetenv("APP_SANDBOX_CONTAINER_ID");
    }
    void TearDown() override {
        if (oldConfig_) {
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        unsetenv("APP_SANDBOX_CONTAINER_ID");
        fs::remove_all(root_);
    }
    // The settings as the next run finds them.
    QJsonObject stored() const {
        std::ifstream in(root_ / "Kestrune" / "Trevanta.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    }
    fs::path file(const std::string& name) {
        const fs::path p = root_ / name;
        std::ofstream(p) << name;
        return p;
    }

    fs::path root_;
    std::optional<std::string> oldConfig_;
};

using Files = AppWide::Files;

TEST_F(Recents, AreKeptUnderTheConfigFolderAndReadBackByTheNextRun) {
    EXPECT_EQ(Defaults::standardFile(), root_ / "Kestrune" / "Trevanta.json");
    {
        Defaults defaults(Defaults::standardFile());
        AppWide app(defaults, {});
        EXPECT_TRUE(app.recentFiles().empty());
        app.noteRecent("/x/a.mov");
        app.noteRecent("/x/b.kestrune");
        app.noteRecent("/x/./a.mov");  // the same file: moves to the front as given
        EXPECT_EQ(app.recentFiles(), (Files{"/x/./a.mov", "/x/b.kestrune"}));
    }
    const QJsonObject json = stored();
    EXPECT_EQ(json.value("recentFiles").toVariant().toStringList(), (QStringList{"/x/./a.mov", "/x/b.kestrune"}));
    EXPECT_FALSE(json.contains("recentBookmarks"));

    Defaults again(Defaults::standardFile());
    AppWide next(again, {});
    EXPECT_EQ(next.recentFiles(), (Files{"/x/./a.mov", "/x/b.kestrune"}));
}

TEST_F(Recents, HoldTenAndTakeAStoredListAsItIs) {
    Defaults defaults(Defaults::standardFile());
    QVariantList many;
    for (int k = 0; k < 12; ++k) many.append(QString("/m/%1.mov").arg(k));
    many.append("/m/0.mov");
    defaults.set("recentFiles", many);
    AppWide app(defaults, {});
    EXPECT_EQ(app.recentFiles().size(), 13u);  // no test at start-up
    app.noteRecent("/m/5.mov");
    ASSERT_EQ(app.recentFiles().size(), 10u);
    EXPECT_EQ(app.recentFiles()[0], "/m/5.mov");
    EXPECT_EQ(app.recentFiles()[1], "/m/0.mov");
    app.noteRecent("/m/new.mov");
    EXPECT_EQ(app.recentFiles().size(), 10u);
    EXPECT_EQ(app.recentFiles()[9], "/m/8.mov");  // the oldest fell off

    defaults.set("recentFiles", QString("not a list"));
    AppWide unusable(defaults, {});
    EXPECT_TRUE(unusable.recentFiles().empty());
}

TEST_F(Recents, ForgetAndClearOnlyRemove) {
    Defaults defaults(Defaults::standardFile());
    AppWide app(defaults, {});
    app.noteRecent("/x/a.mov");
    app.noteRecent("/x/b.mov");
    int notices = 0;
    auto watch = app.bindableRecentFiles().addNotifier([&] { ++notices; });
    app.setRecentFiles(app.recentFiles());  // equal: no notice
    EXPECT_EQ(notices, 0);
    app.forgetRecent("/y/../x/a.mov");
    EXPECT_EQ(app.recentFiles(), (Files{"/x/b.mov"}));
    EXPECT_EQ(notices, 1);
    app.forgetRecent("/x/none.mov");
    EXPECT_EQ(stored().value("recentFiles").toVariant().toStringList(), QStringList{"/x/b.mov"});
    app.clearRecents();
    EXPECT_TRUE(app.recentFiles().empty());
    EXPECT_FALSE(stored().contains("recentFiles"));
}

TEST_F(Recents, BookmarksAreKeptOnlyInASandboxedRunAndFollowTheList) {
    const fs::path a = file("a.mov"), b = file("b.mov");
    Defaults defaults(Defaults::standardFile());
    AppWide app(defaults, {});
    app.noteRecent(a);
    EXPECT_FALSE(defaults.dataDictionary("recentBookmarks"));

    setenv("APP_SANDBOX_CONTAINER_ID", "test", 1);
    app.noteRecent(a);
    app.noteRecent(b);
    auto marks = defaults.dataDictionary("recentBookmarks");
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->size(), 2u);
    EXPECT_EQ(FileAccess::resolve(marks->at(a.string())), a);
    app.forgetRecent(a);
    marks = defaults.dataDictionary("recentBookmarks");
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->size(), 1u);
    EXPECT_TRUE(marks->count(b.string()));
    app.clearRecents();
    EXPECT_FALSE(defaults.dataDictionary("recentBookmarks"));
}

TEST_F(Recents, AnUnreadablePresetsFileIsKeptAsideAndGivesAnEmptyLibrary) {
    const fs::path presets = root_ / "Presets.json";
    std::ofstream(presets) << "{ not json";
    EXPECT_EQ(PresetLibrary::load(presets), PresetLibrary{});
    EXPECT_TRUE(fs::exists(root_ / "Presets.unreadable.json"));
    EXPECT_EQ(PresetLibrary::load(root_ / "missing.json"), PresetLibrary{});
    std::ofstream(presets, std::ios::trunc) << R"({"looks": [], "motions": []})";
    EXPECT_EQ(PresetLibrary::load(presets), PresetLibrary{});
}

}  // namespace
}  // namespace nimbalo
