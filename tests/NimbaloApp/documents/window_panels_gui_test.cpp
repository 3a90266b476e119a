// A window made by the desktop root hands its panels the rows other folders
// own: the title page's animation fields are the styles' picker, a custom
// move's page holds the keyframe editor and the video page the placements.
#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include "../shell/EditorWindowRig.h"
#include "NimbaloApp/inspector/widgets/InspectorView.h"
#include "NimbaloApp/keyframes/widgets/KeyframeEditor.h"
#include "NimbaloApp/posing/widgets/DevicePlacementControls.h"
#include "NimbaloApp/shell/widgets/ModePages.h"
#include "NimbaloApp/styles/widgets/TextAnimField.h"
#include "NimbaloApp/styles/widgets/TextAnimGlyph.h"

namespace nimbalo {
namespace {

// The widgets of type T under `root` (these types carry no meta-object of their own).
template <class T>
std::vector<T*> widgetsOf(QWidget* root) {
    std::vector<T*> out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) out.push_back(t);
    return out;
}

InspectorView& inspectorOf(test::EditorWindowRig& r) {
    return *dynamic_cast<InspectorView*>(r.content().stylePage()->inspector());
}

TEST(WindowPanels, TheInspectorOfADesktopWindowHoldsTheRowsOfOtherFolders) {
    test::EditorWindowRig r;
    r.w().setInspectorTab(InspectorTab::item);
    r.settle();
    // Nothing selected: the video page, with the placement presets in its Transform section.
    EXPECT_EQ(widgetsOf<DevicePlacementControls>(inspectorOf(r).page()).size(), 1u);

    ostrel::Title title;
    title.text = "Hello";
    r.m().setTitles({title});
    r.m().select(Selection::title(title.id));
    r.settle();
    const auto fields = widgetsOf<TextAnimField>(inspectorOf(r).page());
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->toolTip(), "Choose how the text arrives");
    // The window's wish for less motion holds: an opened field rests on its last frame.
    fields[0]->setOpen(true);
    EXPECT_DOUBLE_EQ(fields[0]->glyph()->progress(), 1);
    fields[0]->setOpen(false);

    const ostrel::CameraShot shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 1);
    r.m().setShots({shot});
    r.m().select(Selection::shot(shot.id));
    r.settle();
    EXPECT_EQ(widgetsOf<KeyframeEditor>(inspectorOf(r).page()).size(), 1u);
}

// Each mode's layout has its inspector; a change lays out only the one on
// screen, and the other catches up as it shows.
TEST(WindowPanels, TheInspectorOutOfSightCatchesUpWhenItsModeShows) {
    test::EditorWindowRig r;
    r.window->show();
    r.f().modes.switchMode(AppMode::edit);
    r.w().setInspectorTab(InspectorTab::item);
    r.settle();
    auto& edit = *dynamic_cast<InspectorView*>(r.content().editPage()->inspector());
    ostrel::Title title;
    title.text = "Hello";
    r.m().setTitles({title});
    r.m().select(Selection::title(title.id));
    r.settle();
    EXPECT_EQ(widgetsOf<TextAnimField>(edit.page()).size(), 2u);
    EXPECT_TRUE(widgetsOf<TextAnimField>(inspectorOf(r).page()).empty());  // the style layout's, hidden

    r.f().modes.switchMode(AppMode::style);
    r.settle();
    EXPECT_EQ(widgetsOf<TextAnimField>(inspectorOf(r).page()).size(), 2u);
    EXPECT_EQ(inspectorOf(r).state().identity, edit.state().identity);
}

}  // namespace
}  // namespace nimbalo
