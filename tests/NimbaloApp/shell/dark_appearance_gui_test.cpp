// The project window turned dark after it was made: every text it shows is
// drawn light on the dark faces, as one made dark would be. Pictures of the
// window go to the build folder's shots/.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include <string>
#include <vector>

#include "EditorWindowRig.h"
#include "NimbaloApp/shell/scripted/widgets/Appearance.h"
#include "NimbaloApp/shell/widgets/ModeSwitcher.h"
#include "NimbaloApp/shell/widgets/ProjectToolbar.h"
#include "NimbaloApp/timeline/widgets/LaneLabel.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using test::EditorWindowRig;

// The colour a widget's text is drawn in, as its palette gives it.
QColor textOf(const QWidget* w) {
    if (qobject_cast<const QAbstractButton*>(w)) return w->palette().color(QPalette::ButtonText);
    return w->palette().color(w->foregroundRole());
}

struct Dark {
    Dark() { ShotScript::setAppearance(true); }
    ~Dark() { ShotScript::setAppearance(false); }
};

TEST(DarkAppearance, TextsTurnLightWithTheWindow) {
    EditorWindowRig r(true);
    r.window->resize(1440, 900);
    r.window->show();
    r.f().modes.switchMode(AppMode::edit);
    r.settle();
    Dark dark;
    r.settle();
    saveShot(*r.window, "dark-appearance-after-light");

    std::vector<std::pair<std::string, const QWidget*>> texts;
    if (auto* record = r.toolbar().findChild<QToolButton*>("recordButton")) texts.push_back({"Record", record});
    for (QWidget* w : r.window->findChildren<QWidget*>()) {
        if (auto* label = dynamic_cast<LaneLabel*>(w); label && label->isVisibleTo(r.window))
            texts.push_back({"lane " + label->name()->text().toStdString(), label->name()});
        if (auto* modes = dynamic_cast<ModeSwitcher*>(w))
            for (auto* segment : modes->findChildren<QToolButton*>())
                texts.push_back({"mode " + segment->text().toStdString(), segment});
    }
    ASSERT_GE(texts.size(), 5u);
    for (const auto& [name, w] : texts) EXPECT_GT(textOf(w).lightnessF(), 0.5) << name;
}

}  // namespace
}  // namespace nimbalo
