// The project window turned dark after it was made, as a scripted run turns
// it: the toolbar's "Record" and the chosen mode segment, whose looks are
// style sheets, draw their titles light on their dark faces, as they draw
// them dark on light ones, and the timeline's lane names turn light.
// Pictures of the window go to the build's shots/.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EditorWindowRig.h"
#include "NimbaloApp/shell/scripted/widgets/Appearance.h"
#include "NimbaloApp/shell/widgets/ProjectToolbar.h"
#include "NimbaloApp/timeline/widgets/LaneLabel.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using test::EditorWindowRig;

// The lightness of a widget's face (its commonest colour) and of the ink
// that stands furthest from it, 0..1.
std::pair<double, double> faceAndInk(QWidget* w) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    const QRgb face = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first;
    const double faceL = QColor(face).lightnessF();
    double ink = faceL;
    for (const auto& [colour, n] : counts)
        if (std::abs(QColor(colour).lightnessF() - faceL) > std::abs(ink - faceL)) ink = QColor(colour).lightnessF();
    return {faceL, ink};
}

struct Dark {
    Dark() { ShotScript::setAppearance(true); }
    ~Dark() { ShotScript::setAppearance(false); }
};

TEST(DarkAppearance, RecordTheChosenModeAndLaneNamesDrawLightOnceTheWindowTurnsDark) {
    EditorWindowRig r(true);
    r.window->resize(1440, 900);
    r.window->show();
    r.f().modes.switchMode(AppMode::edit);
    r.settle();
    std::vector<std::pair<std::string, QWidget*>> titled;
    if (auto* record = r.toolbar().findChild<QToolButton*>("recordButton")) titled.push_back({"Record", record});
    if (auto* modes = r.toolbar().findChild<QWidget*>("ModeSwitcher"))
        for (auto* segment : modes->findChildren<QToolButton*>())
            if (segment->isChecked()) titled.push_back({"mode " + segment->text().toStdString(), segment});
    ASSERT_EQ(titled.size(), 2u);
    for (const auto& [name, w] : titled) {
        const auto [face, ink] = faceAndInk(w);
        EXPECT_LT(ink, face - 0.4) << name << " in the light";
    }

    Dark dark;
    r.settle();
    saveShot(*r.window, "dark-appearance-after-light");
    saveShot(r.toolbar(), "dark-appearance-toolbar");
    for (const auto& [name, w] : titled) {
        const auto [face, ink] = faceAndInk(w);
        EXPECT_LT(face, 0.35) << name;
        EXPECT_GT(ink, face + 0.4) << name << ": the title is dark on the dark face";
    }
    // A lane's name takes its colour from the palette as it was when the lane was made.
    int lanes = 0;
    for (QWidget* w : r.window->findChildren<QWidget*>()) {
        auto* lane = dynamic_cast<LaneLabel*>(w);  // no meta-object of its own
        if (!lane || !lane->name() || !lane->isVisibleTo(r.window)) continue;
        ++lanes;
        EXPECT_GT(lane->name()->palette().color(QPalette::WindowText).lightnessF(), 0.5)
            << lane->name()->text().toStdString();
    }
    EXPECT_GE(lanes, 2);
}

// The tray's tabs are joined buttons drawn by a style sheet: the unchosen
// ones take the dark face and light titles too.
TEST(DarkAppearance, TheTraysUnchosenTabsTurnDarkWithLightTitles) {
    EditorWindowRig r(true);
    r.window->resize(1440, 900);
    r.window->show();
    r.f().modes.switchMode(AppMode::style);
    r.settle();
    QWidget* tabs = r.window->findChild<QWidget*>("TrayTabs");
    ASSERT_NE(tabs, nullptr);
    Dark dark;
    r.settle();
    saveShot(*tabs->parentWidget(), "dark-appearance-tray.png");
    int unchosen = 0;
    for (QToolButton* tab : tabs->findChildren<QToolButton*>()) {
        if (tab->isChecked()) continue;
        ++unchosen;
        const auto [face, ink] = faceAndInk(tab);
        EXPECT_LT(face, 0.35) << tab->text().toStdString();
        EXPECT_GT(ink, face + 0.4) << tab->text().toStdString() << ": the title is dark on the dark face";
    }
    EXPECT_EQ(unchosen, 2);
}

}  // namespace
}  // namespace nimbalo
