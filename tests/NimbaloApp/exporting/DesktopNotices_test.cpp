// The notices of finished exports on the desktop, from real runs: what is
// posted, and that nothing is posted or asked while the application is in front.
#include <gtest/gtest.h>

#include "../editing/exports/ExportTestKit.h"
#include "NimbaloApp/exporting/DesktopNotices.h"
#include "FakeNoticePort.h"

namespace nimbalo {
namespace {

using Shown = std::vector<std::pair<std::string, std::string>>;

struct NoticeRig {
    test::ExportRig rig;
    fakes::FakeNoticePort port;
    bool active = false;
    int alerts = 0;
    DesktopNotices notices{port, [this] { return active; }, [this] { ++alerts; }};

    NoticeRig() { rig.ex().services().notices = &notices; }
    Exports& ex() { return rig.ex(); }
    void start(std::set<std::string> batch = {}) {
        if (!batch.empty()) {
            ex().setExportMode(ExportMode::batch);
            ex().setBatchPresets(std::move(batch));
        }
        ex().startExport();
        rig.turn();
    }
    std::string name(size_t job) const { return rig.runner->jobs[job].output.filename().string(); }
};

TEST(DesktopNotices, OneFileIsNamedUnderExportFinished) {
    NoticeRig r;
    r.start();
    r.rig.runner->succeed();
    EXPECT_EQ(r.port.shown, (Shown{{"Export finished", r.name(0)}}));
    EXPECT_EQ(r.alerts, 1);
}

TEST(DesktopNotices, ABatchListsEveryFileInOrder) {
    NoticeRig r;
    r.start({"youtube-4k", "reels", "gif"});
    for (int i = 0; i < 3; ++i) r.rig.runner->succeed();
    ASSERT_EQ(r.rig.runner->jobs.size(), 3u);
    EXPECT_EQ(r.port.shown,
              (Shown{{"Exported 3 files", r.name(0) + ", " + r.name(1) + ", " + r.name(2)}}));
    EXPECT_EQ(r.name(2).substr(r.name(2).size() - 4), ".gif");
}

TEST(DesktopNotices, AFailureCarriesTheRunsOwnText) {
    NoticeRig r;
    r.start();
    r.rig.runner->fail("no room");
    const auto* failed = std::get_if<ExportState::Failed>(&r.ex().exportState().value);
    ASSERT_TRUE(failed);
    EXPECT_EQ(r.port.shown, (Shown{{"Export didn't finish", failed->message}}));
}

TEST(DesktopNotices, NothingWhileTheApplicationIsInFrontOrTheRunWasStopped) {
    NoticeRig r;
    r.active = true;
    r.start();
    r.rig.runner->succeed();
    r.start();
    r.rig.runner->fail("no room");
    EXPECT_TRUE(r.port.shown.empty());
    EXPECT_EQ(r.alerts, 0);

    r.active = false;
    r.ex().resetExport();
    r.start();
    r.rig.m().tasks().keep(r.ex().stopExport(5, r.rig.m().tasks().token()));
    r.rig.runner->cancelled();
    EXPECT_TRUE(r.port.shown.empty());
    EXPECT_EQ(r.alerts, 0);
}

}  // namespace
}  // namespace nimbalo
