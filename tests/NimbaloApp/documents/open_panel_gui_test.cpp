// The Open panel: a project package is one file there, chosen with the Open
// button or a double click and never walked into, and what it chose opens
// as the project; an ordinary folder is still entered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QMouseEvent>

#include "../WidgetApp.h"
#include "DocumentTestKit.h"
#include "NimbaloApp/shell/widgets/DialogPrompter.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "support/EventPump.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;

fs::path savedPackage(const fs::path& package, const fs::path& clip) {
    test::ModelRig maker;
    maker.m().setFootage(ostrel::Footage::single(clip, 2));
    auto contents = maker.f().loading.packageContents(package.parent_path(), true, std::nullopt, {}, {});
    EXPECT_TRUE(contents);
    EXPECT_TRUE(ostrel::ProjectPackage::writeReplacing(contents->json, contents->copies, package));
    return package;
}

// The row of `name` in the panel's list, once the panel has listed its folder.
QModelIndex rowOf(QFileDialog& dialog, const QString& name) {
    auto* list = dialog.findChild<QListView*>("listView");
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

void doubleClick(QFileDialog& dialog, const QModelIndex& index) {
    auto* list = dialog.findChild<QListView*>("listView");
    list->scrollTo(index);
    QWidget* surface = list->viewport();
    const QPointF at = list->visualRect(index).center();
    const QPointF global = surface->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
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
        doubleClick(*dialog, takes);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), folder / "Takes");
    }

    // The package, by a double click and by the Open button with it selected.
    for (const bool byButton : {false, true}) {
        std::unique_ptr<QFileDialog> dialog(DialogPrompter::makeOpenDialog(panel, nullptr));
        dialog->show();
        const QModelIndex row = rowOf(*dialog, "Launch.kestrune");
        ASSERT_TRUE(row.isValid()) << byButton;
        if (!byButton) EXPECT_FALSE(saveShot(*dialog, "open_panel_package.png").empty());
        if (byButton) {
            dialog->selectFile(QString::fromStdString(package.string()));
            dialog->accept();
        } else {
            doubleClick(*dialog, row);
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

}  // namespace
}  // namespace nimbalo
