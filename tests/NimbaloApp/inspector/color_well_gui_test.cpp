// Colour wells on the one panel: a click takes the panel, its reports write
// the binding, and a well that goes or changes item lets go of it.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>

#include "BlocksEvents.h"
#include "BlocksRig.h"
#include "NimbaloApp/inspector/widgets/ColorWell.h"
#include "NimbaloApp/inspector/widgets/InspectorColorRow.h"

namespace nimbalo {
namespace {

class WellWidgets : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
    blocks::PanelRig panel;
};

TEST_F(WellWidgets, WellAThenBTheFirstHearsNothingMoreAndIsNotWrittenByTheSwitch) {
    QColor a = Qt::red, b = Qt::blue;
    int writesA = 0;
    Binding<QColor> countedA([&] { return a; },
                             [&](const QColor& c) {
                                 a = c;
                                 ++writesA;
                             });
    ColorWell wellA(QStringLiteral("Shadow"), countedA, ColorWell::Look::chip, std::nullopt, &panel.link);
    ColorWell wellB(QStringLiteral("Tint"), Binding<QColor>::variable(b), ColorWell::Look::square, std::nullopt,
                    &panel.link);
    EXPECT_EQ(panel.log->made, 0) << "no panel before a click";

    blocks::clickMiddle(&wellA);
    EXPECT_EQ(panel.log->color, QColor(Qt::red));
    panel.userPicks(Qt::yellow);
    panel.userPicks(Qt::green);
    EXPECT_EQ(a, QColor(Qt::green));
    EXPECT_EQ(writesA, 2);

    wellB.click();
    EXPECT_EQ(panel.log->color, QColor(Qt::blue));
    EXPECT_EQ(writesA, 2);
    panel.userPicks(Qt::cyan);
    EXPECT_EQ(b, QColor(Qt::cyan));
    EXPECT_EQ(a, QColor(Qt::green));
    EXPECT_EQ(panel.link.owner(), wellB.id());
}

TEST_F(WellWidgets, ADestroyedWellLetsThePanelGo) {
    QColor c = Qt::red;
    auto well = std::make_unique<ColorWell>(QStringLiteral("Shadow"), Binding<QColor>::variable(c),
                                            ColorWell::Look::chip, std::nullopt, &panel.link);
    well->click();
    well.reset();
    EXPECT_FALSE(panel.link.attached());
    EXPECT_EQ(panel.log->closed, 1);
    panel.link.changed(Qt::blue);
    EXPECT_EQ(c, QColor(Qt::red));
}

TEST_F(WellWidgets, AWellBoundToAnotherItemLetsThePanelGoAndWritesNeitherItem) {
    QColor first = Qt::red, second = Qt::blue;
    ColorWell well(QStringLiteral("Shadow"), Binding<QColor>::variable(first), ColorWell::Look::chip, std::nullopt,
                   &panel.link);
    well.click();
    well.setBinding(Binding<QColor>::variable(second));
    EXPECT_FALSE(panel.link.attached());
    panel.link.changed(Qt::green);
    EXPECT_EQ(first, QColor(Qt::red));
    EXPECT_EQ(second, QColor(Qt::blue));
    EXPECT_EQ(well.shownColor(), QColor(Qt::blue));
}

TEST_F(WellWidgets, AWellThatLostThePanelLeavesTheNewOwnerAttachedWhenItGoes) {
    QColor a = Qt::red, b = Qt::blue;
    auto wellA = std::make_unique<ColorWell>(QStringLiteral("A"), Binding<QColor>::variable(a), ColorWell::Look::chip,
                                             std::nullopt, &panel.link);
    ColorWell wellB(QStringLiteral("B"), Binding<QColor>::variable(b), ColorWell::Look::chip, std::nullopt,
                    &panel.link);
    wellA->click();
    wellB.click();
    wellA.reset();
    EXPECT_TRUE(panel.link.attached());
    panel.userPicks(Qt::white);
    EXPECT_EQ(b, QColor(Qt::white));
}

TEST_F(WellWidgets, TheTwoLooksAndTheirWords) {
    QColor c = Qt::red;
    ColorWell chip(QStringLiteral("Shadow"), Binding<QColor>::variable(c), ColorWell::Look::chip, std::nullopt,
                   &panel.link);
    EXPECT_EQ(chip.size(), QSize(30, 30));
    EXPECT_EQ(chip.toolTip(), "Shadow: any colour");
    EXPECT_EQ(chip.accessibleName(), "Shadow");
    EXPECT_EQ(chip.accessibleDescription(), "Opens the colour panel");

    InspectorColorRow row(QStringLiteral("Tint"), QStringLiteral("Shadow tint"), Binding<QColor>::variable(c),
                          &panel.link);
    EXPECT_EQ(row.well()->look(), ColorWell::Look::square);
    EXPECT_EQ(row.well()->size(), QSize(34, 22));
    EXPECT_EQ(row.well()->accessibleName(), "Shadow tint");
    EXPECT_EQ(row.well()->toolTip(), "Tint: any colour");
    blocks::pointerEnters(row.well());
    EXPECT_TRUE(row.well()->hovering());
}

TEST_F(WellWidgets, LeavingTheWindowForAnotherLetsThePanelGoButThePanelItselfDoesNot) {
    QWidget first, second;
    QColor c = Qt::red;
    auto* well = new ColorWell(QStringLiteral("Shadow"), Binding<QColor>::variable(c), ColorWell::Look::chip,
                               std::nullopt, &panel.link, &first);
    releaseColorPanelWhenLeft(&first, panel.link);
    first.show();
    second.show();
    QApplication::setActiveWindow(&first);
    well->click();

    QColorDialog dialog;  // the user works in the panel
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(panel.link.attached());
    QApplication::setActiveWindow(&first);
    QApplication::setActiveWindow(nullptr);  // another application
    EXPECT_TRUE(panel.link.attached());

    QApplication::setActiveWindow(&first);
    QApplication::setActiveWindow(&second);
    EXPECT_FALSE(panel.link.attached());
    EXPECT_EQ(panel.log->closed, 1);
    c = Qt::blue;
    well->click();  // the next click opens it again with that well's colour
    EXPECT_EQ(panel.log->presented, 2);
    EXPECT_EQ(panel.log->color, QColor(Qt::blue));
}

TEST_F(WellWidgets, TheSharedPanelIsOneColourDialogWithoutOpacityReportingAsItChanges) {
    QColor c = QColor(10, 20, 30);
    ColorWell well(QStringLiteral("Shadow"), Binding<QColor>::variable(c), ColorWell::Look::chip);
    well.click();
    QColorDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QColorDialog*>(w)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));
    EXPECT_EQ(c, QColor(10, 20, 30));

    dialog->setCurrentColor(QColor(40, 50, 60));  // the user drags in the dialog
    EXPECT_EQ(c, QColor(40, 50, 60));
    sharedColorPanelLink().detach();  // the window stops being the active one
    EXPECT_FALSE(dialog->isVisible());
    dialog->setCurrentColor(QColor(70, 80, 90));
    EXPECT_EQ(c, QColor(40, 50, 60));
}

}  // namespace
}  // namespace nimbalo
