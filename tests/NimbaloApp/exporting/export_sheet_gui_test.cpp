// The export sheet over a window's model: the one-file form as the settings
// change, the batch form, the Export button, closing, the review notice and
// the screenshots.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "../WidgetApp.h"
#include "NimbaloApp/editing/FormatTime.h"
#include "../editing/exports/ExportTestKit.h"
#include "FakeExportReview.h"
#include "NimbaloApp/exporting/widgets/BatchForm.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"
#include "NimbaloApp/exporting/widgets/ExportReviewNotice.h"
#include "NimbaloApp/exporting/widgets/ExportSheet.h"
#include "NimbaloApp/kit/widgets/ReviewIssuesButton.h"
#include "NimbaloApp/kit/widgets/Segmented.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using ostrel::BackgroundMode;
using ostrel::OutputAspect;
using ostrel::OutputCodec;
using ostrel::OutputKind;

struct SheetRig {
    test::ExportRig rig;
    fakes::FakeExportReview review;
    std::unique_ptr<ExportSheet> sheet;

    SheetRig() {
        ensureWidgetApplication();
        rig.lengthIs(20);
        rig.m().window().setShowExport(true);
        sheet = std::make_unique<ExportSheet>(rig.rig.f(), &review);
    }
    Exports& ex() { return rig.ex(); }
    AppModel& m() { return rig.m(); }
    // Picks the entry labelled `text` as a user does.
    static void pick(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    std::string label(const char* name) const {
        return sheet->findChild<QLabel*>(name)->text().toStdString();
    }
    void pump() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

TEST(ExportSheet, ANewWindowOpensOnAFourKHevcVideo) {
    SheetRig r;
    ExportSheet& s = *r.sheet;
    EXPECT_EQ(s.title()->text(), "Export Video");
    EXPECT_EQ(s.modeSwitch()->current(), 0);
    EXPECT_EQ(s.kindSwitch()->current(), 0);
    EXPECT_EQ(s.codecBox()->currentText(), "HEVC (H.265)");
    EXPECT_TRUE(s.rowShown(ExportRow::tenBit));
    EXPECT_FALSE(s.tenBitBox()->isChecked());
    EXPECT_EQ(static_cast<QComboBox*>(s.rowWidget(ExportRow::resolution))->currentText(), "4K");
    EXPECT_EQ(static_cast<QComboBox*>(s.rowWidget(ExportRow::frameRate))->currentText(), "60 fps");
    EXPECT_EQ(s.aspectBox()->currentText(), "16:9");
    EXPECT_EQ(s.settingsHeight(), 420);
    EXPECT_EQ(s.sizeText()->text(), "3840 \u00D7 2160");
    EXPECT_EQ(s.lengthText()->text(), "0:20.00");
    EXPECT_TRUE(s.lengthShown());
    EXPECT_EQ(s.fileName()->text().toStdString(), r.ex().defaultExportURL().filename().string());
    EXPECT_EQ(s.width(), 480);
}

TEST(ExportSheet, CodecAndBackgroundDecideTheToggleTheNoteAndTheHeight) {
    SheetRig r;
    ExportSheet& s = *r.sheet;
    SheetRig::pick(s.codecBox(), "ProRes 4444 (with alpha)");
    EXPECT_EQ(r.ex().codec(), OutputCodec::prores4444);
    EXPECT_FALSE(s.rowShown(ExportRow::tenBit));
    EXPECT_EQ(s.settingsHeight(), 382);

    r.m().setBackgroundMode(BackgroundMode::transparent);
    EXPECT_FALSE(s.rowShown(ExportRow::transparencyNote));
    for (auto [codec, height] : {std::pair{"H.264", 382 + 38}, std::pair{"HEVC (H.265)", 420 + 38}}) {
        SheetRig::pick(s.codecBox(), codec);
        EXPECT_TRUE(s.rowShown(ExportRow::transparencyNote)) << codec;
        EXPECT_EQ(static_cast<QLabel*>(s.rowWidget(ExportRow::transparencyNote))->text(),
                  "HEVC and H.264 drop transparency: use ProRes 4444 or PNG.");
        EXPECT_EQ(s.settingsHeight(), height) << codec;
    }
}

TEST(ExportSheet, AnAppStoreShapeForcesH264At30AndWarnsAboutTheLength) {
    SheetRig r;
    ExportSheet& s = *r.sheet;
    r.ex().setTenBit(true);
    SheetRig::pick(s.aspectBox(), "appstore-886x1920");
    EXPECT_EQ(r.m().aspect(), OutputAspect::appStore886);
    EXPECT_EQ(s.codecBox()->currentText(), "H.264");
    EXPECT_EQ(static_cast<QComboBox*>(s.rowWidget(ExportRow::frameRate))->currentText(), "30 fps");
    EXPECT_FALSE(r.ex().tenBit());
    EXPECT_FALSE(s.rowWidget(ExportRow::resolution)->isEnabled());
    EXPECT_FALSE(s.rowWidget(ExportRow::frameRate)->isEnabled());
    EXPECT_TRUE(s.codecBox()->isEnabled());
    EXPECT_EQ(s.settingsHeight(), 410);
    SheetRig::pick(s.codecBox(), "HEVC (H.265)");
    EXPECT_FALSE(s.rowShown(ExportRow::tenBit));
    r.m().setBackgroundMode(BackgroundMode::transparent);
    EXPECT_EQ(s.settingsHeight(), 448);

    const std::string note = "App Store previews export as H.264 at 30 fps.";
    for (double length : {14.99, 30.01, 15.0, 30.0}) {
        r.rig.lengthIs(length);
        s.refresh();
        const auto notes = s.shownNotes();
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes[0].text, note);
        const bool warns = length == 14.99 || length == 30.01;
        ASSERT_EQ(notes.size(), warns ? 2u : 1u) << length;
        if (warns) {
            EXPECT_EQ(notes[1].text, "App Store Connect only takes previews 15 to 30 seconds long. This video is " +
                                         formatTime(length) + ".");
            EXPECT_TRUE(notes[1].warning);
        }
    }
}

TEST(ExportSheet, GifAndImageRows) {
    SheetRig r;
    ExportSheet& s = *r.sheet;
    s.kindSwitch()->segment(1)->click();
    EXPECT_EQ(r.ex().outputKind(), OutputKind::gif);
    EXPECT_EQ(s.title()->text(), "Export GIF");
    EXPECT_TRUE(s.rowShown(ExportRow::gifWidth));
    EXPECT_TRUE(s.rowShown(ExportRow::gifFrameRate));
    EXPECT_FALSE(s.rowShown(ExportRow::codec));
    EXPECT_EQ(static_cast<QComboBox*>(s.rowWidget(ExportRow::gifWidth))->currentText(), "800 px");
    ASSERT_EQ(s.shownNotes().size(), 1u);
    EXPECT_EQ(s.shownNotes()[0].text, "Dithered, looping, and kept under 15 MB by shrinking if needed.");
    EXPECT_EQ(s.settingsHeight(), 382);

    s.kindSwitch()->segment(2)->click();
    EXPECT_EQ(s.title()->text(), "Export Image");
    EXPECT_TRUE(s.rowShown(ExportRow::resolution));
    EXPECT_TRUE(s.rowShown(ExportRow::frame));
    EXPECT_TRUE(s.shownNotes().empty());
    EXPECT_FALSE(s.lengthShown());
    EXPECT_EQ(s.settingsHeight(), 330);
    r.rig.preview->timeValue = 3.25;
    s.refresh();
    EXPECT_EQ(s.frameBox()->itemText(1), "At playhead (0:03.25)");
    SheetRig::pick(s.frameBox(), "At playhead (0:03.25)");
    EXPECT_TRUE(r.ex().stillAtPlayhead());
}

TEST(ExportSheet, BatchFormSwitchesWriteTheChoiceAndTitleTheButton) {
    SheetRig r;
    ExportSheet& s = *r.sheet;
    s.modeSwitch()->segment(1)->click();
    EXPECT_EQ(r.ex().exportMode(), ExportMode::batch);
    EXPECT_EQ(s.title()->text(), "Export Several Formats");
    EXPECT_EQ(s.settingsHeight(), 520);
    BatchForm& form = *s.batchForm();
    ASSERT_EQ(form.switches().size(), 7u);
    EXPECT_EQ(s.exportButton()->text(), "Export 3 Files");

    r.ex().setBatchPresets({});
    EXPECT_EQ(s.exportButton()->text(), "Export");
    EXPECT_FALSE(s.exportButton()->isEnabled());
    form.switches()[1]->click();  // Website 1080p
    EXPECT_EQ(r.ex().batchPresets(), (std::set<std::string>{"web-1080"}));
    EXPECT_EQ(s.exportButton()->text(), "Export");
    EXPECT_TRUE(s.exportButton()->isEnabled());
    form.switches()[1]->click();
    EXPECT_TRUE(r.ex().batchPresets().empty());

    // Only ids naming no preset: nothing to export, and pressing does nothing.
    r.ex().setBatchPresets({"gone", "also-gone"});
    EXPECT_FALSE(s.exportButton()->isEnabled());
    r.ex().startExport();
    EXPECT_TRUE(r.rig.runner->jobs.empty());
    EXPECT_TRUE(std::holds_alternative<ExportState::Idle>(r.ex().exportState().value));

    for (auto [length, warns] : {std::pair{42.0, true}, std::pair{12.0, true}, std::pair{20.0, false}}) {
        r.rig.lengthIs(length);
        form.refresh();
        for (size_t i = 0; i < 7; ++i) EXPECT_EQ(!form.warning(i)->isHidden(), warns && i == 4) << length << " " << i;
    }
    r.rig.lengthIs(42);
    form.refresh();
    EXPECT_EQ(form.warning(4)->findChild<QLabel*>("WarningText")->text(), "Needs 15\u201330 s; this is 0:42.00");
    EXPECT_EQ(form.length()->text(), "0:42.00");
    EXPECT_EQ(form.folderName()->text().toStdString(),
              r.ex().defaultExportURL().parent_path().filename().string());
}

TEST(ExportSheet, WhileRunningExportWaitsAndCancelStillCloses) {
    SheetRig r;
    ExportSheet& s = *r.sheet;
    s.show();
    EXPECT_TRUE(s.runningNote()->isHidden());
    r.ex().setExportState(ExportState{ExportState::Running{0.2, std::nullopt}});
    EXPECT_FALSE(s.runningNote()->isHidden());
    EXPECT_FALSE(s.exportButton()->isEnabled());
    s.modeSwitch()->segment(1)->click();
    EXPECT_FALSE(s.exportButton()->isEnabled());
    EXPECT_TRUE(s.cancelButton()->isEnabled());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&s, &escape);
    EXPECT_FALSE(r.m().window().showExport());
    EXPECT_FALSE(s.isVisible());
}

TEST(ExportSheet, ExportStartsOnceAndADeclinedQuestionKeepsTheSheet) {
    SheetRig r;
    ExportSheet& s = *r.sheet;
    s.show();
    // An App Store preview of 12 s asks first; Cancel keeps everything.
    r.m().setAspect(OutputAspect::appStore886);
    r.rig.lengthIs(12);
    r.rig.prompter.answers = {size_t(1)};  // Cancel
    s.exportButton()->click();
    EXPECT_EQ(r.rig.prompter.alerts.size(), 1u);
    EXPECT_TRUE(r.rig.runner->jobs.empty());
    EXPECT_TRUE(r.m().window().showExport());
    EXPECT_EQ(r.m().aspect(), OutputAspect::appStore886);
    EXPECT_EQ(s.aspectBox()->currentText(), "appstore-886x1920");

    r.rig.lengthIs(20);
    s.exportButton()->click();
    r.rig.turn();
    EXPECT_EQ(r.rig.runner->jobs.size(), 1u);
    EXPECT_FALSE(r.m().window().showExport());
    EXPECT_FALSE(s.exportButton()->isEnabled());  // the run is going
}

TEST(ExportReviewNotice, ReviewsPerKeyAndCountsWhatToCheck) {
    SheetRig r;
    ExportSheet& s = *r.sheet;
    ExportReviewNotice& notice = *s.reviewNotice();
    s.show();
    ASSERT_EQ(r.review.asked.size(), 1u);
    EXPECT_TRUE(notice.isHidden());
    EXPECT_EQ(notice.run().key(), "16:9 false [\"app-store\", \"reels\", \"youtube-4k\"] []");

    r.review.answer(0, 1);
    r.pump();
    EXPECT_FALSE(notice.isHidden());
    EXPECT_EQ(notice.label()->text(), "1 thing to check first");
    EXPECT_EQ(notice.showButton()->text(), "Show\u2026");
    EXPECT_EQ(notice.showButton()->issues().size(), 1u);

    r.ex().setCodec(OutputCodec::h264);  // not part of the key
    EXPECT_EQ(r.review.asked.size(), 1u);
    r.ex().setBatchPresets({"reels", "app-store"});
    r.ex().setExportMode(ExportMode::batch);
    ASSERT_EQ(r.review.asked.size(), 3u);
    EXPECT_EQ(notice.run().key(), "16:9 true [\"app-store\", \"reels\"] []");
    r.review.answer(2, 3);
    r.review.answer(1, 7);  // late, for a key already gone
    r.pump();
    EXPECT_EQ(notice.label()->text(), "3 things to check first");

    // Refine closes the sheet, switches to editing and polishes once.
    AppMode modeAtPolish = AppMode::style;
    bool openAtPolish = true;
    r.review.onPolish = [&] {
        modeAtPolish = r.m().window().mode();
        openAtPolish = r.m().window().showExport();
    };
    ASSERT_TRUE(notice.refineButton()->isEnabled());
    notice.refineButton()->click();
    EXPECT_EQ(r.review.polishes, 1);
    EXPECT_EQ(modeAtPolish, AppMode::edit);
    EXPECT_FALSE(openAtPolish);
    EXPECT_FALSE(s.isVisible());

    r.review.polishable = false;
    s.show();  // shown anew: reviewed again
    EXPECT_EQ(r.review.asked.size(), 4u);
    r.review.answer(3, 2);
    r.pump();
    EXPECT_FALSE(notice.refineButton()->isEnabled());
}

TEST(ExportReviewNotice, ButtonsMoveBelowTheLabelWhenNarrow) {
    SheetRig r;
    r.sheet->show();
    r.review.answer(0, 2);
    r.pump();
    ExportReviewNotice& notice = *r.sheet->reviewNotice();
    notice.resize(440, notice.height());
    EXPECT_FALSE(notice.stacked());
    notice.resize(200, notice.height());
    EXPECT_TRUE(notice.stacked());
}

TEST(ExportSheetShots, OneFileAndSeveralFormats) {
    SheetRig r;
    r.rig.lengthIs(12);
    ExportSheet& s = *r.sheet;
    s.show();
    s.adjustSize();
    EXPECT_EQ(s.width(), 480);
    EXPECT_FALSE(saveShot(s, "export-sheet.png").empty());

    s.modeSwitch()->segment(1)->click();
    s.adjustSize();
    EXPECT_EQ(s.exportButton()->text(), "Export 3 Files");
    EXPECT_FALSE(s.batchForm()->warning(4)->isHidden());
    EXPECT_FALSE(saveShot(s, "export-sheet-batch.png").empty());
}

}  // namespace
}  // namespace nimbalo
