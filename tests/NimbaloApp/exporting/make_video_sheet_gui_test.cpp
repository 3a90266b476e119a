// The Auto-Create & Export sheet as a user meets it: the form, the app-name
// field that only launch shows, the buttons while a run goes, the result.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/exporting/widgets/MakeVideoSheet.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

struct MakeVideoSheetRig {
    test::ModelRig rig;
    std::optional<MakeVideoResult> answer;
    std::unique_ptr<MakeVideoSheet> sheet;

    MakeVideoSheetRig() {
        ensureWidgetApplication();
        sheet = std::make_unique<MakeVideoSheet>(
            rig.f(), MakeVideoSession::Ports{[this](MakeVideoRequest, MakeVideoProgress p) { return run(p); },
                                             nullptr});
        sheet->open();
    }
    ostrel::Task<MakeVideoResult> run(MakeVideoProgress progress) {
        progress("Exporting 16:9");
        co_await ostrel::sleep(rig.m().scheduler(), rig.m().tasks().token(), 1.0);
        co_return *answer;
    }
    template <class W>
    W* named(const char* name) const {
        return sheet->findChild<W*>(name);
    }
    QPushButton* button(const QString& text) const {
        for (auto* b : sheet->findChildren<QPushButton*>())
            if (b->text() == text && b->isVisibleTo(sheet.get())) return b;
        return nullptr;
    }
    bool showsText(const QString& text) const {
        for (auto* l : sheet->findChildren<QLabel*>())
            if (l->text() == text && l->isVisibleTo(sheet.get())) return true;
        return false;
    }
};

TEST(MakeVideoSheet, TheFormFollowsTheSessionAndRunsOnce) {
    MakeVideoSheetRig r;
    ASSERT_TRUE(r.named<QRadioButton>("reels"));
    EXPECT_TRUE(r.named<QRadioButton>("reels")->isChecked());
    EXPECT_FALSE(r.named<QLineEdit>("appName")->isVisibleTo(r.sheet.get()));
    r.named<QRadioButton>("launch")->click();
    EXPECT_TRUE(r.named<QLineEdit>("appName")->isVisibleTo(r.sheet.get()));
    EXPECT_EQ(r.sheet->session().destination, Destination::launch);
    saveShot(*r.sheet, "make-video-sheet.png");

    MadeVideo made;
    made.did = {"kept the 20 s where the most happens", "used the Launch template",
                "fitted and polished it for each of 16:9, 1:1"};
    made.polished = "Moved 1 title clear of the edges";
    made.files = {"/out/Demo \u2013 A launch post 16x9.mp4", "/out/Demo \u2013 A launch post 1x1.mp4"};
    made.notes = {"Give your app's name for the closing card (and the opening one)."};
    for (const char* m : {"“Get started” is hard to read over the app's screen behind it.", "Two.", "Three.", "Four."}) {
        ostrel::ReviewIssue issue;
        issue.message = m;
        made.left.push_back(issue);
    }
    r.answer.emplace(made);
    r.button("Create && Export")->click();
    EXPECT_FALSE(r.button("Create && Export")->isEnabled());
    EXPECT_FALSE(r.button("Cancel")->isEnabled());
    EXPECT_FALSE(r.named<QPushButton>("folder")->isEnabled());
    EXPECT_TRUE(r.showsText(QString::fromUtf8("Exporting 16:9\u2026")));
    r.rig.clock.advance(1.0);

    EXPECT_TRUE(r.showsText("Export complete"));
    EXPECT_TRUE(r.button("Show in Finder"));
    EXPECT_TRUE(r.button("Review Edit"));
    EXPECT_FALSE(r.named<QRadioButton>("reels")->isVisibleTo(r.sheet.get()));
    saveShot(*r.sheet, "make-video-result.png");

    // Opening again starts from an empty form.
    r.sheet->accept();
    r.sheet->open();
    EXPECT_TRUE(r.showsText("Auto-Create & Export"));
    EXPECT_TRUE(r.named<QRadioButton>("reels")->isChecked());
}

TEST(MakeVideoSheet, AFailureStaysRedUntilTheNextRun) {
    MakeVideoSheetRig r;
    r.answer.emplace(ostrel::fail(MakeVideoError{"NO_VIDEO", "Open a recording first."}));
    r.button("Create && Export")->click();
    r.rig.clock.advance(1.0);
    auto* failure = r.named<QLabel>("failure");
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->isVisibleTo(r.sheet.get()));
    EXPECT_EQ(failure->text(), "Open a recording first.");
    EXPECT_TRUE(r.showsText("Auto-Create & Export"));
    EXPECT_TRUE(r.button("Create && Export")->isEnabled());
    r.named<QRadioButton>("website")->click();
    EXPECT_TRUE(failure->isVisibleTo(r.sheet.get()));
    r.answer.emplace(MadeVideo{});
    r.button("Create && Export")->click();
    EXPECT_FALSE(failure->isVisibleTo(r.sheet.get()));
}

TEST(MakeVideoSheet, ARunWithoutFilesOffersNothingToShow) {
    MakeVideoSheetRig r;
    r.answer.emplace(MadeVideo{});
    r.button("Create && Export")->click();
    r.rig.clock.advance(1.0);
    EXPECT_TRUE(r.showsText("No files exported"));
    EXPECT_EQ(r.button("Show in Finder"), nullptr);
    r.button("Review Edit")->click();
    EXPECT_EQ(r.rig.m().window().mode(), AppMode::edit);
    EXPECT_FALSE(r.sheet->isVisible());
}

}  // namespace
}  // namespace nimbalo
