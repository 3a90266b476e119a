// The editor's alerts: buttons in the order asked for whatever their roles,
// Return on the default, Escape on the one named, and `ask` answering from
// the event loop once a button is pressed; and the Open panel, where a
// project package is one file, chosen and never walked into.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>

#include "../WidgetApp.h"
#include "../documents/DocumentTestKit.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/documents/Recovery.h"
#include "NimbaloApp/shell/widgets/DialogPrompter.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "support/EventPump.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

// The buttons of a shown box, left to right.
std::vector<std::string> buttonsInRow(QMessageBox& box) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : box.buttons()) buttons.push_back(b);
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    std::vector<std::string> out;
    for (QAbstractButton* b : buttons) out.push_back(b->text().toStdString());
    return out;
}

// Clicks the button at `index` of the order asked for.
void clickAnswer(QMessageBox& box, size_t index) {
    for (QAbstractButton* b : box.buttons())
        if (b->property("answer").toULongLong() == index) return b->click();
    ADD_FAILURE() << "no button " << index;
}

TEST(DialogPrompter, ButtonsKeepTheirOrderAndDefaults) {
    ensureWidgetApplication();
    AlertQuestion q{"An export is still running", "Quitting now stops it.", {"Keep Exporting", "Cancel", "Quit"}};
    q.escape = 0;
    std::unique_ptr<QMessageBox> box(DialogPrompter::makeBox(q, nullptr));
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(buttonsInRow(*box), (std::vector<std::string>{"Keep Exporting", "Cancel", "Quit"}));
    EXPECT_EQ(box->defaultButton()->text(), "Keep Exporting");
    EXPECT_EQ(box->escapeButton()->text(), "Keep Exporting");
    EXPECT_EQ(box->text(), "An export is still running");
}

template <class T>
ostrel::Task<> keepAnswer(ostrel::Task<T> asked, std::optional<T>* out) {
    *out = co_await std::move(asked);
}

TEST(DialogPrompter, AskAnswersFromTheEventLoop) {
    ensureWidgetApplication();
    DialogPrompter prompter;
    ostrel::TaskScope scope;
    for (size_t press : {size_t(1), size_t(0)}) {
        std::optional<std::optional<size_t>> answer;
        scope.keep(keepAnswer(prompter.alerted({"Question", "", {"Keep Recording", "Stop and Quit"}}, scope.token()),
                              &answer));
        EXPECT_FALSE(answer);  // the box is open, nothing waits in a loop of its own
        QMessageBox* box = nullptr;
        ASSERT_TRUE(fakes::pumpUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
            return box != nullptr;
        }));
        if (press == 0) {
            // Return presses the default, the first button.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
        } else {
            clickAnswer(*box, press);
        }
        ASSERT_TRUE(fakes::pumpUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, press);
    }
}

namespace fs = std::filesystem;

// ---- the awaited asks

// The dialog of `T` the asking task waits on, once it is on screen.
template <class T>
T* shownDialog() {
    T* found = nullptr;
    fakes::pumpUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) found = d;
        return found != nullptr;
    });
    return found;
}

TEST(DialogPrompter, AnAwaitedAskResumesItsTaskWhenTheDialogCloses) {
    ensureWidgetApplication();
    DialogPrompter prompter;
    ostrel::TaskScope scope;

    std::optional<std::optional<size_t>> pressed;
    scope.keep(keepAnswer(prompter.alerted({"Question", "", {"Keep", "Discard"}}, scope.token()), &pressed));
    EXPECT_FALSE(pressed);  // the box is open and the task waits, in no loop of its own
    QMessageBox* box = shownDialog<QMessageBox>();
    ASSERT_TRUE(box);
    clickAnswer(*box, 1);
    ASSERT_TRUE(fakes::pumpUntil([&] { return pressed.has_value(); }));
    EXPECT_EQ(*pressed, std::optional<size_t>(1));

    std::optional<NameAnswer> name;
    scope.keep(keepAnswer(prompter.named({"Save Look", "Name it", "Bold", "Also in the tray"}, scope.token()), &name));
    EXPECT_FALSE(name);
    QDialog* dialog = shownDialog<QDialog>();
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit*>()->setText("Bolder");
    dialog->accept();
    ASSERT_TRUE(fakes::pumpUntil([&] { return name.has_value(); }));
    EXPECT_EQ(*name, (NameAnswer{true, "Bolder", true}));

    std::optional<FolderAnswer> folder;
    scope.keep(keepAnswer(prompter.folderChosen("/", "Where", scope.token()), &folder));
    QFileDialog* panel = shownDialog<QFileDialog>();
    ASSERT_TRUE(panel);
    panel->reject();
    ASSERT_TRUE(fakes::pumpUntil([&] { return folder.has_value(); }));
    EXPECT_FALSE(folder->confirmed);
}

// After a crash the question comes before any window: a box of its own (no
// window is made for it to sit on, none loading under it), which names the
// project its changes belong to; Discard removes the file.
TEST(DialogPrompter, TheRecoveryQuestionStandsAloneAndNamesWhatItOffers) {
    ensureWidgetApplication();
    test::TempFolder folder;
    const std::filesystem::path kept = folder / "Recovery" / "Unsaved Changes.json";
    ::setenv("NIMBALO_RECOVERY_FILE", kept.c_str(), 1);
    RecoveryFile file;
    file.project.video = folder.file("Calculator take.mov");
    file.project.clips = std::vector<ostrel::ClipRef>{ostrel::ClipRef{file.project.video, std::nullopt, 22, std::nullopt}};
    file.projectPath = folder / "Projects" / "Calculator.kestrune";
    file.name = "Calculator";
    file.saved = Recovery::now() - 120;
    ASSERT_FALSE(Recovery::write(file));

    test::ModelRig rig(false);
    QWidget busy;  // a window loading its recording, in front
    busy.show();
    QApplication::setActiveWindow(&busy);
    DialogPrompter prompter{DialogPrompter::Alone{}};
    bool ended = false, brought = false;
    RecoveryOffer offer(
        rig.m(), prompter, [&brought](const ostrel::ProjectFile&, const ostrel::Footage&) { brought = true; }, {}, kept,
        [&ended] { ended = true; });
    offer.offer();
    QMessageBox* box = shownDialog<QMessageBox>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->parentWidget());
    EXPECT_EQ(box->text().toStdString(), "Bring back your unsaved changes to \u201CCalculator\u201D?");
    EXPECT_TRUE(box->informativeText().contains("\u201CCalculator.kestrune\u201D in "));
    EXPECT_EQ(buttonsInRow(*box), (std::vector<std::string>{"Bring Back", "Discard"}));
    saveShot(*box, "recovery-question.png");

    clickAnswer(*box, 1);
    ASSERT_TRUE(fakes::pumpUntil([&] { return ended; }));
    EXPECT_FALSE(brought);
    EXPECT_FALSE(std::filesystem::exists(kept));
    ::unsetenv("NIMBALO_RECOVERY_FILE");
}

// A question standing alone stays in front: a window that comes up while it
// waits (and takes the focus, as a new window does) goes behind it.
TEST(DialogPrompter, AQuestionStandingAloneStaysInFrontOfWindowsShownAfterIt) {
    ensureWidgetApplication();
    DialogPrompter prompter{DialogPrompter::Alone{}};
    ostrel::TaskScope scope;
    std::optional<std::optional<size_t>> answer;
    scope.keep(keepAnswer(prompter.alerted({"Bring back your unsaved changes?", "", {"Bring Back", "Discard"}},
                                           scope.token()),
                          &answer));
    QMessageBox* box = shownDialog<QMessageBox>();
    ASSERT_TRUE(box);
    QWidget later;  // a project window opening meanwhile
    later.resize(400, 300);
    later.show();
    later.activateWindow();
    // Next turn's work; the guard only keeps a fault from hanging the run.
    const auto guard = std::chrono::seconds(60);
    EXPECT_TRUE(fakes::pumpUntil([&] { return QApplication::activeWindow() == box; }, guard));
    EXPECT_TRUE(box->isVisible());
    clickAnswer(*box, 1);
    ASSERT_TRUE(fakes::pumpUntil([&] { return answer.has_value(); }));
    // Once answered it keeps nobody from the front.
    later.activateWindow();
    EXPECT_TRUE(fakes::pumpUntil([&] { return QApplication::activeWindow() == &later; }, guard));
}

TEST(DialogPrompter, AWaitingAskEndsWithItsOwnersScope) {
    ensureWidgetApplication();
    DialogPrompter prompter;
    std::optional<std::vector<fs::path>> files;
    {
        ostrel::TaskScope scope;
        scope.keep(keepAnswer(prompter.opened({FileKinds::media, "Choose"}, scope.token()), &files));
        ASSERT_TRUE(shownDialog<QFileDialog>());
        EXPECT_EQ(scope.running(), 1u);
        scope.cancel();
        EXPECT_EQ(scope.running(), 0u);
    }
    // The panel answering afterwards reaches no task.
    QFileDialog* panel = shownDialog<QFileDialog>();
    ASSERT_TRUE(panel);
    panel->reject();
    QApplication::processEvents();
    EXPECT_FALSE(files);
}

// ---- the Open panel

fs::path savedPackage(const fs::path& package, const fs::path& clip) {
    test::ModelRig maker;
    maker.m().setFootage(ostrel::Footage::single(clip, 2));
    auto contents = maker.f().loading.packageContents(package.parent_path(), true, std::nullopt, {}, {});
    EXPECT_TRUE(contents);
    EXPECT_TRUE(ostrel::ProjectPackage::writeReplacing(contents->json, contents->copies, package));
    return package;
}

// The panel's view on screen: its list or its detail view.
QAbstractItemView* shownView(QFileDialog& dialog) {
    for (const char* name : {"treeView", "listView"})
        if (auto* view = dialog.findChild<QAbstractItemView*>(name); view && view->isVisible()) return view;
    return nullptr;
}

// The row of `name` in the panel's view, once the panel has listed its folder.
QModelIndex rowOf(QFileDialog& dialog, const QString& name) {
    QAbstractItemView* list = shownView(dialog);
    if (!list) return {};
    QModelIndex found;
    fakes::pumpUntil([&] {
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < list->model()->rowCount(root); ++r) {
            const QModelIndex i = list->model()->index(r, 0, root);
            if (i.data().toString() == name) found = i;
        }
        return found.isValid();
    });
    return found;
}

// A click on the row, or a double click.
void click(QFileDialog& dialog, const QModelIndex& index, bool twice) {
    QAbstractItemView* list = shownView(dialog);
    list->scrollTo(index);
    QWidget* surface = list->viewport();
    const QPointF at = list->visualRect(index).center();
    const QPointF global = surface->mapToGlobal(at);
    std::vector<QEvent::Type> events{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    if (twice) events.insert(events.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
    for (QEvent::Type type : events) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    }
    QApplication::processEvents();
}

TEST(OpenPanel, AProjectPackageIsChosenAsOneFileAndOpensItsProject) {
    ensureWidgetApplication();
    test::TempFolder folder;
    const fs::path package = savedPackage(folder / "Launch.kestrune", folder.file("take.mov"));
    fs::create_directories(folder / "Takes");
    const OpenPanel panel{FileKinds::footageOrProject, "Choose a screen recording, a screenshot or a project", "",
                          folder.path()};

    // An ordinary folder is entered.
    {
        std::unique_ptr<QFileDialog> dialog(DialogPrompter::makeOpenDialog(panel, nullptr));
        dialog->show();
        const QModelIndex takes = rowOf(*dialog, "Takes");
        ASSERT_TRUE(takes.isValid());
        click(*dialog, takes, true);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), folder / "Takes");
    }

    // The package, by a double click and by the Open button with it selected.
    for (const bool byButton : {false, true}) {
        std::unique_ptr<QFileDialog> dialog(DialogPrompter::makeOpenDialog(panel, nullptr));
        dialog->show();
        const QModelIndex row = rowOf(*dialog, "Launch.kestrune");
        ASSERT_TRUE(row.isValid()) << byButton;
        if (!byButton) {
            EXPECT_FALSE(saveShot(*dialog, "open_panel_package.png").empty());
        }
        if (byButton) {
            click(*dialog, row, false);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            QPushButton* open = buttons->button(QDialogButtonBox::Open);
            ASSERT_TRUE(open && open->isEnabled());
            open->click();
        } else {
            click(*dialog, row, true);
        }
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << byButton;
        EXPECT_FALSE(dialog->isVisible());
        // It never walked in: "Media" and "Project.json" were not what it showed.
        EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), folder.path()) << byButton;
        const auto chosen = DialogPrompter::chosenFiles(*dialog);
        ASSERT_EQ(chosen, std::vector<fs::path>{package}) << byButton;

        test::DocumentRig rig;
        rig.controller->openFile(chosen.front());
        rig.turn();
        ASSERT_EQ(rig.controller->projects().size(), 1u);
        EXPECT_EQ(rig.controller->projects()[0]->fileURL(), package);
        EXPECT_EQ(rig.projectLoads, 1);
        EXPECT_TRUE(rig.prompts.alerts.empty());
    }
}

// ---- the save panel

QString nameField(QFileDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    return field ? field->text() : QString("(no field)");
}

fs::path shownFolder(QFileDialog& dialog) { return dialog.directory().absolutePath().toStdString(); }

// Save As of a saved project starts beside its package with its name, never
// inside it; walking into a package comes back out, and a name inside one is
// refused with a sentence over the panel.
TEST(SavePanel, AProjectsSaveAsStartsBesideItsPackageAndNeverSavesInsideOne) {
    ensureWidgetApplication();
    test::TempFolder folder;
    const fs::path projects = folder / "projects";
    fs::create_directories(projects);
    savedPackage(projects / "p1.kestrune", folder.file("take.mov"));
    const SavePanel panel{SaveType::project, "p1.kestrune", projects};

    std::unique_ptr<QFileDialog> dialog(DialogPrompter::makeSaveDialog(panel, nullptr));
    dialog->show();
    EXPECT_EQ(shownFolder(*dialog), projects);
    EXPECT_EQ(nameField(*dialog), "p1.kestrune");
    const QModelIndex row = rowOf(*dialog, "p1.kestrune");
    ASSERT_TRUE(row.isValid());
    EXPECT_FALSE(saveShot(*dialog, "save_panel_beside_package.png").empty());
    click(*dialog, row, true);
    EXPECT_EQ(shownFolder(*dialog), projects);
    EXPECT_EQ(nameField(*dialog), "p1.kestrune");

    // A name inside the package: a sentence over the panel, which stays.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("p1.kestrune/p2");
    QDialog& asked = *dialog;  // the Save button's slot
    asked.accept();
    QMessageBox* refusal = shownDialog<QMessageBox>();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text(), "A project can't be saved inside another project.");
    EXPECT_EQ(refusal->parentWidget(), dialog.get());
    EXPECT_FALSE(saveShot(*refusal, "save_panel_inside_package.png").empty());
    refusal->defaultButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // Beside it: chosen.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("p2");
    asked.accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(DialogPrompter::savedFile(*dialog), projects / "p2.kestrune");
    EXPECT_FALSE(fs::exists(projects / "p1.kestrune" / "p2.kestrune"));
}

// A panel told (or left by Qt) to start inside a package starts beside it.
TEST(SavePanel, PanelsNeverStartInsideAPackage) {
    ensureWidgetApplication();
    test::TempFolder folder;
    savedPackage(folder / "p1.kestrune", folder.file("take.mov"));
    fs::create_directories(folder / "p1.kestrune" / "p2.kestrune" / "Media");
    for (const fs::path& inside : {folder / "p1.kestrune", folder / "p1.kestrune/p2.kestrune/Media"}) {
        SCOPED_TRACE(inside.string());
        std::unique_ptr<QFileDialog> save(DialogPrompter::makeSaveDialog({SaveType::project, "p3.kestrune", inside}, nullptr));
        EXPECT_EQ(shownFolder(*save), folder.path());
        EXPECT_EQ(nameField(*save), "p3.kestrune");
        std::unique_ptr<QFileDialog> open(
            DialogPrompter::makeOpenDialog({FileKinds::footageOrProject, "Choose", "", inside}, nullptr));
        EXPECT_EQ(shownFolder(*open), folder.path());
    }
}

// The panel opens large enough that its files' sizes and kinds read whole.
TEST(OpenPanel, OpensRoomyWithItsColumnsWhole) {
    ensureWidgetApplication();
    test::TempFolder folder;
    folder.file("A screen recording of the calculator.mov", std::string(517 * 1024, 'x'));
    const OpenPanel panel{FileKinds::footageOrProject, "Choose a screen recording, a screenshot or a project", "",
                          folder.path()};
    std::unique_ptr<QFileDialog> dialog(DialogPrompter::makeOpenDialog(panel, nullptr));
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    ASSERT_TRUE(rowOf(*dialog, "A screen recording of the calculator.mov").isValid());
    QApplication::processEvents();
    EXPECT_GE(dialog->width(), 900);
    EXPECT_GE(dialog->height(), 560);
    EXPECT_FALSE(saveShot(*dialog, "open_panel_detail.png").empty());
}

}  // namespace
}  // namespace nimbalo
