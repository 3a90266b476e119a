// The multi-device section over a model: the device block with and without
// device tracks, pills that select, the layout strip, the rotation rows, and
// an offscreen picture (build/shots/multidevice-section.png); the marker and
// cover pages write their handles.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QApplication>

#include "../../model/MultiDeviceRig.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/InspectorPicker.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/multidevice/FaceCamInspector.h"
#include "NimbaloApp/inspector/widgets/multidevice/MarkerInspectors.h"
#include "NimbaloApp/inspector/widgets/multidevice/MultiDeviceSection.h"
#include "support/Shots.h"

namespace nimbalo {
namespace multidevice_section_gui_test {

using test::MultiDeviceRig;

std::vector<std::string> pillNames(const MultiDeviceSection& s) {
    std::vector<std::string> out;
    for (auto* p : s.pills()) out.push_back(p->pill().name);
    return out;
}

struct SectionRig : MultiDeviceRig {
    std::unique_ptr<MultiDeviceSection> section;
    SectionRig() { ensureWidgetApplication(); }
    MultiDeviceSection& make() {
        section = std::make_unique<MultiDeviceSection>(f());
        section->resize(340, 600);
        return *section;
    }
    void turn() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST(MultiDeviceSectionGui, WithoutDevicesOnlyAddAndTheRotationRowsShow) {
    SectionRig r;
    auto& s = r.make();
    EXPECT_TRUE(s.pills().empty());
    EXPECT_TRUE(s.layouts().empty());
    EXPECT_FALSE(s.linkToggle());
    ASSERT_TRUE(s.addButton());
    EXPECT_EQ(s.addButton()->accessibleName(), "Add Another Device\u2026");
    EXPECT_TRUE(s.rotationButtons().empty());
    s.addRotationButton()->click();  // a marker of the main device, with its row
    r.turn();
    ASSERT_EQ(r.m().rotationMarkers().size(), 1u);
    ASSERT_EQ(s.rotationButtons().size(), 1u);
    const auto id = r.m().rotationMarkers()[0].id;
    s.rotationButtons()[0].first->click();  // edit: selects, changes nothing
    EXPECT_EQ(r.m().selection(), std::optional<Selection>(Selection::rotation(id)));
    EXPECT_EQ(r.m().rotationMarkers().size(), 1u);
    s.rotationButtons()[0].second->click();
    r.turn();
    EXPECT_TRUE(r.m().rotationMarkers().empty());
    EXPECT_TRUE(s.rotationButtons().empty());
}

TEST(MultiDeviceSectionGui, PillsLayoutsAndTheLink) {
    SectionRig r;
    auto a = MultiDeviceRig::clip("a", 0, 4);
    auto b = MultiDeviceRig::clip("b", 0, 4);
    b.hidden = true;
    r.lay({a, b});
    auto& s = r.make();
    EXPECT_EQ(pillNames(s), (std::vector<std::string>{"Device 1", "Device 2", "Device 3"}));
    EXPECT_TRUE(s.pills()[0]->pill().selected);
    s.pills()[2]->click();  // hidden, still selecting
    r.turn();
    EXPECT_EQ(r.m().selection(), std::optional<Selection>(Selection::deviceTrack(b.id)));
    EXPECT_TRUE(s.pills()[2]->pill().selected);
    EXPECT_DOUBLE_EQ(s.pills()[2]->pill().opacity, 0.45);

    ASSERT_EQ(s.layouts().size(), 6u);
    for (auto* l : s.layouts()) EXPECT_FALSE(l->layout().active);
    r.m().resetHistory();
    s.layouts()[4]->click();
    r.turn();
    r.settle();
    EXPECT_EQ(r.m().activeLayout(), ostrel::MultiDeviceLayout::sequence);
    ASSERT_EQ(s.layouts().size(), 6u);
    EXPECT_TRUE(s.layouts()[4]->layout().active);
    EXPECT_EQ(s.layouts()[4]->toolTip().left(10), "Sequence: ");

    auto* link = dynamic_cast<InspectorToggleRow*>(s.linkToggle());
    ASSERT_TRUE(link);
    link->toggle()->onFlip(false);
    r.turn();
    for (const auto& t : r.m().extraTracks()) EXPECT_FALSE(t.linked);
    ASSERT_EQ(s.pills().size(), 3u);
    EXPECT_EQ(s.pills()[1]->pill().symbol, "iphone.gen3");
}

TEST(MultiDeviceSectionGui, Picture) {
    SectionRig r;
    auto a = MultiDeviceRig::clip("a", 0, 4);
    auto b = MultiDeviceRig::clip("b", 0, 4);
    a.linked = false;
    b.linked = true;
    r.lay({a, b});
    r.m().select(Selection::deviceTrack(a.id));
    r.m().setActiveLayout(ostrel::MultiDeviceLayout::sequence);
    ostrel::DeviceRotation turn;
    turn.at = 2.5;
    r.m().setRotationMarkers({turn});
    auto& s = r.make();
    r.turn();
    s.resize(340, s.sizeHint().height());
    EXPECT_EQ(pillNames(s), (std::vector<std::string>{"Device 1", "Device 2", "Device 3"}));
    EXPECT_EQ(s.rotationButtons().size(), 1u);
    saveShot(s, "multidevice-section.png");
}

TEST(MarkerInspectorsGui, RotationFoldAndCoverWriteTheirValues) {
    SectionRig r;
    ostrel::DeviceRotation turn;
    turn.at = 1;
    r.m().setRotationMarkers({turn});
    r.m().setFoldMarkers({ostrel::DeviceFold::make(2)});
    r.m().setOuterVideo(std::filesystem::path("/clips/outer.mov"));
    const auto fold = r.m().foldMarkers()[0];

    RotationInspector rotation(r.f(), *rotationBinding(r.m(), turn.id), 0.1);
    auto* angles = rotation.section()->content()->findChild<InspectorSegmented*>();
    ASSERT_TRUE(angles);
    ASSERT_EQ(angles->count(), 4u);
    angles->segment(2)->click();
    EXPECT_FLOAT_EQ(r.m().rotationMarkers()[0].angleDeg, -90);
    EXPECT_EQ(angles->segment(2)->face().title, QString("\u221290\u00b0"));

    FoldInspector page(r.f(), *foldBinding(r.m(), fold.id), 5);
    auto* poses = page.section()->content()->findChild<InspectorSegmented*>();
    ASSERT_TRUE(poses);
    poses->segment(4)->click();  // Tent
    EXPECT_EQ(r.m().foldMarkers()[0].ruvi, ostrel::Foldcast::tent);
    EXPECT_FLOAT_EQ(r.m().foldMarkers()[0].foldDeg, 68);

    CoverInspector cover(r.f());
    EXPECT_EQ(cover.fileName()->text(), "outer.mov");
    cover.deleteButton()->click();
    EXPECT_FALSE(r.m().outerVideo().has_value());
    EXPECT_EQ(cover.fileName()->text(), "");
}

TEST(FaceCamInspectorGui, DefaultsCornerAndTheTrimmedStart) {
    SectionRig r;
    auto face = MultiDeviceRig::clip("me", 3.5, 4);
    face.face = ostrel::FaceCam{};
    auto b = MultiDeviceRig::clip("b", 0, 4);
    r.lay({face, b});
    r.preview->trimStartValue = 2;
    r.preview->trimEndValue = 10;
    FaceCamInspector page(r.f(), *deviceTrackBinding(r.m(), face.id));
    auto* corner = page.corner();
    EXPECT_EQ(corner->menu()->currentText(), "Bottom Right");
    auto* shape = page.shape();
    EXPECT_TRUE(shape->segment(0)->isChecked());
    EXPECT_EQ(shape->segment(0)->face().title, "Circle");

    emit corner->menu()->activated(3);
    ASSERT_TRUE(r.m().extraTracks()[0].face);
    EXPECT_EQ(r.m().extraTracks()[0].face->corner, ostrel::FaceCam::Corner::topLeft);
    EXPECT_FLOAT_EQ(r.m().extraTracks()[0].face->size, 0.28f);

    const auto starts = page.starts()->kitAdjustable();
    ASSERT_TRUE(starts);
    EXPECT_NEAR(starts->value, 1.5, 1e-6);
    EXPECT_NEAR(starts->upper, 8, 1e-6);
    page.starts()->kitAdjust(0);
    EXPECT_DOUBLE_EQ(r.m().extraTracks()[0].start, 2);
    page.length()->kitAdjust(0.2);
    EXPECT_DOUBLE_EQ(r.m().extraTracks()[0].duration, 0.5);

    page.deleteButton()->click();
    EXPECT_EQ(r.m().extraTracks().size(), 1u);  // b stays a device
}

}  // namespace multidevice_section_gui_test
}  // namespace nimbalo
