// The toolbar's export status over real runs, the result popover's saved
// files and failure, the looping file preview on the virtual clock, and the
// result screenshot.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <fstream>

#include "../WidgetApp.h"
#include "../editing/exports/ExportTestKit.h"
#include "NimbaloApp/exporting/widgets/ExportStatusItem.h"
#include "NimbaloApp/exporting/widgets/ExportedFiles.h"
#include "NimbaloApp/exporting/widgets/FilePreview.h"
#include "support/FakeDesktop.h"
#include "support/FakeReduceMotion.h"
#include "support/MediaFixtures.h"
#include "support/Shots.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

using Path = std::filesystem::path;

void writeBytes(const Path& file, size_t n) { std::ofstream(file, std::ios::binary) << std::string(n, 'x'); }

void hoverOver(QWidget* w) {
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QCoreApplication::sendEvent(w, &enter);
}

// The toolbar's item on a strip of toolbar with its popover hanging below
// it, as the window shows them, in one picture.
void saveResultShot(ExportStatusItem& item, QWidget& popover, const std::string& name) {
    item.adjustSize();
    const QImage button = item.grab().toImage();
    const QImage panel = popover.grab().toImage();
    const int margin = 16;
    const int strip = button.height() + 16;
    QImage shot(std::max(panel.width(), button.width()) + 2 * margin, strip + 6 + panel.height() + margin,
                QImage::Format_ARGB32);
    const QPalette colours = QApplication::palette();
    shot.fill(colours.color(QPalette::Window).darker(104));
    QPainter p(&shot);
    p.fillRect(QRect(0, 0, shot.width(), strip), colours.color(QPalette::Window));
    p.setPen(colours.color(QPalette::Mid));
    p.drawLine(0, strip - 1, shot.width(), strip - 1);
    const int buttonX = shot.width() - margin - button.width();
    p.drawImage(buttonX, 8, button);
    const int panelX = std::clamp(buttonX + button.width() / 2 - panel.width() / 2, margin,
                                  shot.width() - margin - panel.width());
    p.drawImage(panelX, strip + 6, panel);
    p.setPen(colours.color(QPalette::Mid));
    p.drawRect(panelX - 1, strip + 5, panel.width() + 1, panel.height() + 1);
    p.end();
    shot.save(QString::fromStdString((shotsFolder() / name).string()), "PNG");
}

// The centre colour's frame number (see fixtures::numberColour); -1 when none is near.
int numberOf(const QImage& image) {
    if (image.isNull()) return -1;
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    for (int n = 0; n < 216; ++n) {
        const auto want = fixtures::numberColour(n);
        if (std::abs(c.red() - want[0]) + std::abs(c.green() - want[1]) + std::abs(c.blue() - want[2]) < 40) return n;
    }
    return -1;
}

struct StatusRig {
    test::ExportRig rig;
    test::FakeDesktop desktop;
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    fakes::FakeReduceMotion still{true};
    std::unique_ptr<ExportStatusItem> item;

    StatusRig() {
        ensureWidgetApplication();
        item = std::make_unique<ExportStatusItem>(rig.rig.f(), seams());
    }
    FileSeams seams() { return {&desktop, &still, &clock, &workers}; }
    Exports& ex() { return rig.ex(); }
    AppModel& m() { return rig.m(); }
    // One export of the project's own settings, ending well with a small file.
    void finishOne() {
        ex().startExport();
        rig.turn();
        writeBytes(rig.runner->last().output, 10);
        rig.runner->succeed();
    }
    // A batch of `ids`, every job ending well, with small files in place;
    // the first one a real movie when `movie`.
    void finishBatch(std::set<std::string> ids, bool movie = false) {
        ex().setExportMode(ExportMode::batch);
        ex().setBatchPresets(std::move(ids));
        ex().startExport();
        rig.turn();
        for (size_t i = 0; i < rig.runner->jobs.size(); ++i) {
            if (movie && i == 0)
                ASSERT_EQ(fixtures::writeMovie(rig.runner->jobs[i].output, {.width = 160, .height = 90, .firstNumber = 40}),
                          "");
            else
                writeBytes(rig.runner->jobs[i].output, 1000 * (i + 1));
            rig.runner->succeed();
        }
    }
};

TEST(ExportStatusItem, FollowsARunAndStopsIt) {
    StatusRig r;
    EXPECT_FALSE(r.item->runningRow()->isVisibleTo(r.item.get()));
    EXPECT_FALSE(r.item->doneButton()->isVisibleTo(r.item.get()));

    r.ex().setExportMode(ExportMode::batch);
    r.ex().setBatchPresets({"youtube-4k", "web-1080"});
    r.ex().startExport();
    r.rig.turn();
    ASSERT_EQ(r.rig.runner->jobs.size(), 1u);
    EXPECT_TRUE(r.item->runningRow()->isVisibleTo(r.item.get()));
    r.rig.runner->last().progress(0.02);
    EXPECT_EQ(r.item->label()->text(), "1 of 2 \u00B7 YouTube 4K \u00B7 1%");
    EXPECT_EQ(r.item->runningRow()->accessibleName(), "Exporting, 1 percent");

    const auto exporter = r.rig.runner->last().exporter;
    r.item->stopButton()->click();
    EXPECT_TRUE(r.ex().exportStopRequested());
    EXPECT_TRUE(exporter->isCancelled());
    r.rig.runner->cancelled();
    EXPECT_EQ(r.rig.runner->jobs.size(), 1u);  // the second job never started
    EXPECT_FALSE(r.item->runningRow()->isVisibleTo(r.item.get()));
    EXPECT_FALSE(r.m().window().showExportResult());
}

TEST(ExportStatusItem, StopBeforeTheFirstExporterOnlyRecordsTheRequest) {
    StatusRig r;
    r.ex().startExport();  // the job starts on the next turn
    ASSERT_FALSE(r.ex().exporter());
    r.item->stop();
    EXPECT_TRUE(r.ex().exportStopRequested());
    r.rig.turn();
    EXPECT_TRUE(r.rig.runner->jobs.empty());
    EXPECT_EQ(r.ex().exportState(), ExportState{ExportState::Idle{}});
}

TEST(ExportResult, ThreeFilesPreviewTheHoveredOneAndKeepIt) {
    StatusRig r;
    r.still.on = false;
    r.finishBatch({"youtube-4k", "reels", "gif"}, true);
    ASSERT_TRUE(std::holds_alternative<ExportState::Done>(r.ex().exportState().value));
    EXPECT_EQ(r.item->doneButton()->text(), "Exported 3");
    EXPECT_TRUE(r.item->doneButton()->isVisibleTo(r.item.get()));
    ASSERT_TRUE(r.m().window().showExportResult());
    ASSERT_TRUE(r.item->resultView());
    ExportedFiles* files = r.item->resultView()->files();
    ASSERT_TRUE(files);
    const auto& saved = r.ex().exportedFiles();
    EXPECT_EQ(files->header()->text(), "Exported 3 files");
    ASSERT_EQ(files->rows().size(), 3u);
    EXPECT_EQ(files->shownFile(), saved[0]);
    EXPECT_TRUE(files->rows()[0]->previewed());
    for (const ExportedFileRow* row : files->rows()) {
        ASSERT_TRUE(row->sizeText());
        EXPECT_FALSE(row->sizeText()->text().isEmpty());
    }
    ASSERT_TRUE(files->preview());
    EXPECT_EQ(files->preview()->kind(), FilePreview::Kind::movie);
    EXPECT_TRUE(files->preview()->isVisibleTo(files));
    EXPECT_EQ(numberOf(files->preview()->picture()), 40);
    ASSERT_TRUE(r.item->popover());
    saveResultShot(*r.item, *r.item->popover(), "export-result.png");

    hoverOver(files->rows()[2]);
    EXPECT_EQ(files->shownFile(), saved[2]);
    ASSERT_TRUE(files->preview());
    EXPECT_EQ(files->preview()->file(), saved[2]);
    EXPECT_EQ(files->preview()->kind(), FilePreview::Kind::animation);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(files->rows()[2], &leave);
    EXPECT_TRUE(files->rows()[2]->previewed());
    EXPECT_FALSE(files->rows()[0]->previewed());

    files->revealButton()->click();
    EXPECT_EQ(r.desktop.revealed, (std::vector<std::vector<Path>>{saved}));
    // A double click opens the file, whatever its name holds.
    const QPointF inside(4, 4);
    QMouseEvent twice(QEvent::MouseButtonDblClick, inside, files->rows()[1]->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(files->rows()[1], &twice);
    ASSERT_EQ(r.desktop.addresses.size(), 1u);
    const QUrl opened(QString::fromStdString(r.desktop.addresses[0]), QUrl::StrictMode);
    EXPECT_TRUE(opened.isValid());
    EXPECT_EQ(opened.toLocalFile().toStdString(), saved[1].string());
    files->copyFiles();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->urls().size(), 3);
    EXPECT_EQ(copied->urls()[1].toLocalFile().toStdString(), saved[1].string());

    files->doneButton()->click();
    EXPECT_EQ(r.ex().exportState(), ExportState{ExportState::Idle{}});
    EXPECT_FALSE(r.item->popover());
}

TEST(ExportResult, AGifThatHadToShrinkSaysTheWidthItEndedAt) {
    StatusRig r;
    r.still.on = false;
    r.ex().setExportMode(ExportMode::batch);
    r.ex().setBatchPresets({"gif", "reels"});
    r.ex().startExport();
    r.rig.turn();
    for (size_t i = 0; i < 2; ++i) {
        const Path out = r.rig.runner->jobs[i].output;
        if (out.extension() == ".gif") {
            // Asked for 800 px; three narrower passes ended at 336 x 190.
            std::ofstream(out, std::ios::binary) << std::string("GIF89a\x50\x01\xbe\x00", 10) << std::string(990, '\0');
        } else {
            writeBytes(out, 1000);
        }
        r.rig.runner->succeed();
    }
    ExportedFiles* files = r.item->resultView()->files();
    ASSERT_TRUE(files);
    ASSERT_EQ(files->rows().size(), 2u);
    std::vector<std::string> notes;
    for (const ExportedFileRow* row : files->rows()) {
        const QLabel* note = row->findChild<QLabel*>("FileNote");
        notes.push_back(note ? note->text().toStdString() : "");
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"", "GIF for a README \u00b7 336 px to stay under 15 MB"}));
    saveResultShot(*r.item, *r.item->popover(), "export-result-gif.png");
}

TEST(ExportResult, OneFileHighlightsNoRowAndAnEmptyRunHasNoFolderLine) {
    StatusRig r;
    r.finishOne();
    EXPECT_EQ(r.item->doneButton()->text(), "Exported");
    ExportedFiles* files = r.item->resultView()->files();
    ASSERT_TRUE(files);
    EXPECT_EQ(files->header()->text(), "Exported");
    ASSERT_EQ(files->rows().size(), 1u);
    EXPECT_FALSE(files->rows()[0]->previewed());

    r.ex().setExportedFiles({});
    EXPECT_EQ(files->header()->text(), "Exported 0 files");
    EXPECT_FALSE(files->folderLine()->isVisibleTo(files));
    EXPECT_FALSE(files->preview());
}

TEST(ExportResult, EmailWithNoMailProgramSaysSoInsteadOfNothing) {
    StatusRig r;
    r.finishOne();
    ExportedFiles* files = r.item->resultView()->files();
    ASSERT_TRUE(files);
    QAction* email = nullptr;
    for (QAction* a : files->shareMenu()->actions())
        if (a->text() == "Email\u2026") email = a;
    ASSERT_TRUE(email);
    // A PATH with nothing on it: the mail program can't be found.
    const std::string path = qEnvironmentVariable("PATH").toStdString();
    const Path empty = std::filesystem::temp_directory_path() / "trevanta-no-mail-program";
    std::filesystem::create_directories(empty);
    qputenv("PATH", QByteArray::fromStdString(empty.string()));
    email->trigger();
    qputenv("PATH", QByteArray::fromStdString(path));
    const auto notice = r.m().window().timelineNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->starts_with("The files couldn't be attached to an email: xdg-email couldn't be started"))
        << *notice;
}

TEST(ExportResult, TryAgainResetsAndOpensTheSheetCloseOnlyResets) {
    for (const bool retry : {true, false}) {
        StatusRig r;
        r.ex().startExport();
        r.rig.turn();
        r.rig.runner->fail("no room");
        EXPECT_EQ(r.item->failedButton()->text(), "Export Failed");
        ASSERT_TRUE(r.item->resultView());
        const auto* failed = std::get_if<ExportState::Failed>(&r.ex().exportState().value);
        ASSERT_TRUE(failed);
        EXPECT_EQ(r.item->resultView()->failureText()->text().toStdString(), failed->message);
        (retry ? r.item->resultView()->retryButton() : r.item->resultView()->closeButton())->click();
        EXPECT_EQ(r.ex().exportState(), ExportState{ExportState::Idle{}});
        EXPECT_FALSE(r.m().window().showExportResult());
        EXPECT_EQ(r.m().window().showExport(), retry);
    }
}

TEST(FilePreview, AMovieLoopsOnTheClockUnlessMotionIsReduced) {
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    const Path clip = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(clip, {.fps = 10, .frames = 20, .sound = true}), "");
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    fakes::FakeReduceMotion motion{false};

    FilePreview moving(clip, {nullptr, &motion, &clock, &workers});
    EXPECT_EQ(moving.kind(), FilePreview::Kind::movie);
    EXPECT_TRUE(moving.playing());
    EXPECT_EQ(numberOf(moving.picture()), 0);
    clock.advance(1.5);
    EXPECT_NEAR(moving.position(), 1.5, 0.05);
    EXPECT_EQ(numberOf(moving.picture()), 15);
    clock.advance(0.6);  // 2.1 s: past the end, back at the start
    EXPECT_LT(moving.position(), 0.15);
    EXPECT_LE(numberOf(moving.picture()), 1);

    motion.on = true;
    FilePreview still(clip, {nullptr, &motion, &clock, &workers});
    EXPECT_FALSE(still.playing());
    clock.advance(1);
    EXPECT_EQ(still.framesShown(), 1);
    EXPECT_EQ(numberOf(still.picture()), 0);
}

TEST(FilePreview, PicturesShowAndUnreadableFilesStayBlack) {
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writePicture(folder / "still.png", 40, 20, 7), "");
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    FilePreview picture(folder / "still.png", {nullptr, nullptr, &clock, &workers});
    EXPECT_EQ(picture.kind(), FilePreview::Kind::picture);
    EXPECT_EQ(numberOf(picture.picture()), 7);
    writeBytes(folder / "broken.mp4", 100);
    FilePreview broken(folder / "broken.mp4", {nullptr, nullptr, &clock, &workers});
    clock.advance(1);
    EXPECT_TRUE(broken.picture().isNull());
    EXPECT_EQ(broken.framesShown(), 0);
}

}  // namespace
}  // namespace nimbalo
