// An extra device's item page over a model: the face-cam form, the sections
// a linked track drops, the model row's read-only form, the screen style,
// the timing range without a media length, the track's own rotations, the
// item page choosing it, and a picture (build/shots/device-track-inspector.png).
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QApplication>
#include <QLineEdit>

#include "../../model/MultiDeviceRig.h"
#include "NimbaloApp/inspector/widgets/InspectorButtons.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSegmented.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/InspectorValueRow.h"
#include "NimbaloApp/inspector/widgets/ItemPage.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/multidevice/DeviceTrackInspector.h"
#include "NimbaloApp/inspector/widgets/multidevice/FaceCamInspector.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "support/Shots.h"

namespace nimbalo {
namespace device_track_inspector_gui_test {

using test::MultiDeviceRig;

struct TrackPageRig : MultiDeviceRig {
    std::unique_ptr<DeviceTrackInspector> page;
    DeviceTrackMedia media;
    TrackPageRig() { ensureWidgetApplication(); }
    DeviceTrackInspector& make(const ostrel::Uuid& id) {
        page = std::make_unique<DeviceTrackInspector>(f(), *deviceTrackBinding(m(), id),
                                                      [this](const ostrel::Uuid&) { return media; });
        page->resize(340, 1600);
        return *page;
    }
    void turn() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const ostrel::DeviceTrack& track() { return m().extraTracks()[0]; }
};

TEST(DeviceTrackInspectorGui, AFaceCamTrackShowsTheFaceCamPage) {
    TrackPageRig r;
    auto face = MultiDeviceRig::clip("me", 0, 4);
    face.face = ostrel::FaceCam{};
    r.lay({face});
    auto& page = r.make(face.id);
    EXPECT_TRUE(page.faceCam());
    EXPECT_FALSE(page.section("extra.hardware"));
}

TEST(DeviceTrackInspectorGui, ALinkedTrackDropsMotionAndTransitionUntilUnlinked) {
    TrackPageRig r;
    auto a = MultiDeviceRig::clip("a", 0, 4);
    a.linked = true;
    r.lay({a});
    auto& page = r.make(a.id);
    EXPECT_FALSE(page.faceCam());
    ASSERT_TRUE(page.section("extra.timing"));
    EXPECT_FALSE(page.section("extra.motion"));
    EXPECT_FALSE(page.section("extra.transition"));
    auto* link = dynamic_cast<QAbstractButton*>(page.control("link"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->accessibleName(), "Linked to Group");
    link->click();
    r.turn();
    EXPECT_FALSE(r.track().linked);
    EXPECT_TRUE(page.section("extra.motion"));
    EXPECT_TRUE(page.section("extra.transition"));
    EXPECT_EQ(dynamic_cast<QAbstractButton*>(page.control("link"))->accessibleName(), "Unlinked");
    // The timing toggle writes the same flag.
    auto* moveWith = dynamic_cast<InspectorToggleRow*>(page.control("moveWithDevice1"));
    ASSERT_TRUE(moveWith);
    moveWith->toggle()->onFlip(true);
    r.turn();
    EXPECT_TRUE(r.track().linked);
    EXPECT_FALSE(page.section("extra.motion"));
}

TEST(DeviceTrackInspectorGui, ModelRowFormsAndTheScreenStyle) {
    TrackPageRig r;
    auto a = MultiDeviceRig::clip("a", 0, 4);
    a.deviceSize = ostrel::DeviceSize::watch;
    r.lay({a});
    r.media.shapeName = "Tablet";
    auto& page = r.make(a.id);
    auto* readOnly = dynamic_cast<InspectorValueRow*>(page.control("model"));
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->value()->text(), "Apple Watch");

    r.media.shapeName = "Phone";
    auto b = MultiDeviceRig::clip("b", 0, 4);
    r.lay({b});
    auto& phone = r.make(b.id);
    EXPECT_TRUE(phone.control("finish"));
    EXPECT_FALSE(phone.control("Corners"));
    auto* style = dynamic_cast<InspectorSegmented*>(phone.control("style"));
    ASSERT_TRUE(style);
    ASSERT_EQ(style->count(), 3u);
    style->segment(2)->click();  // Screen
    r.turn();
    EXPECT_EQ(r.track().screenOnly, std::optional<bool>(true));
    EXPECT_FALSE(phone.control("model"));
    EXPECT_FALSE(phone.control("finish"));
    EXPECT_FALSE(phone.control("logo"));
    EXPECT_TRUE(phone.control("Corners"));
    dynamic_cast<InspectorSegmented*>(phone.control("style"))->segment(1)->click();  // Flat
    r.turn();
    EXPECT_FALSE(r.track().screenOnly.has_value());
    EXPECT_TRUE(r.track().flat);
    EXPECT_TRUE(phone.control("model"));
    EXPECT_FALSE(phone.control("logo"));  // a flat device has no logo
}

TEST(DeviceTrackInspectorGui, TimingRangesNameAndTheTracksOwnRotations) {
    TrackPageRig r;
    r.preview->durationValue = 5;
    auto a = MultiDeviceRig::clip("a", 0, 4);
    r.lay({a});
    auto& page = r.make(a.id);
    auto* lasts = dynamic_cast<ValueSlider*>(page.control("Lasts"));
    ASSERT_TRUE(lasts);
    ASSERT_TRUE(lasts->kitAdjustable());
    EXPECT_NEAR(lasts->kitAdjustable()->upper, 10, 1e-6);  // no media length known
    EXPECT_NEAR(lasts->kitAdjustable()->lower, 0.2, 1e-6);
    auto* starts = dynamic_cast<ValueSlider*>(page.control("Starts"));
    ASSERT_TRUE(starts);
    EXPECT_NEAR(starts->kitAdjustable()->upper, 5, 1e-6);

    auto* name = dynamic_cast<QLineEdit*>(page.control("name"));
    ASSERT_TRUE(name);
    name->setText("Hero");
    emit name->textEdited("Hero");
    EXPECT_EQ(r.track().name, "Hero");

    auto* rotations = page.section("extra.rotations");
    ASSERT_TRUE(rotations);
    EXPECT_FALSE(rotations->isOpen());  // no markers yet: collapsed
    r.preview->timeValue = 1;
    dynamic_cast<QAbstractButton*>(page.control("addRotation"))->click();
    r.turn();
    ASSERT_EQ(r.track().rotationMarkers.size(), 1u);
    auto* angle = dynamic_cast<InspectorSegmented*>(page.control("angle"));
    ASSERT_TRUE(angle);
    angle->segment(2)->click();
    EXPECT_FLOAT_EQ(r.track().rotationMarkers[0].angleDeg, -90);
    EXPECT_EQ(angle->segment(2)->face().title, QString("\u221290\u00b0"));
    dynamic_cast<QAbstractButton*>(page.control("removeRotation"))->click();
    r.turn();
    EXPECT_TRUE(r.track().rotationMarkers.empty());
    EXPECT_FALSE(page.control("angle"));
}

TEST(DeviceTrackInspectorGui, TheItemPageShowsItForADeviceTrackWhileItLasts) {
    TrackPageRig r;
    auto a = MultiDeviceRig::clip("a", 0, 4);
    r.lay({a});
    r.m().select(Selection::deviceTrack(a.id));
    ItemPage item(r.f(), PanelMakers{}, nullptr);
    EXPECT_TRUE(dynamic_cast<DeviceTrackInspector*>(item.inspector()));
    dynamic_cast<QAbstractButton*>(
        dynamic_cast<DeviceTrackInspector*>(item.inspector())->control("delete"))->click();
    r.turn();
    item.refresh();
    EXPECT_TRUE(r.m().extraTracks().empty());
    EXPECT_FALSE(dynamic_cast<DeviceTrackInspector*>(item.inspector()));
}

TEST(DeviceTrackInspectorGui, Picture) {
    TrackPageRig r;
    auto a = MultiDeviceRig::clip("Pixel", 0, 4);
    a.linked = false;
    a.deviceSize = ostrel::DeviceSize::android;
    a.deviceColor = ostrel::DeviceSizes::colors(ostrel::DeviceSize::android).front();
    r.lay({a});
    auto& page = r.make(a.id);
    r.turn();
    page.resize(340, page.sizeHint().height());
    EXPECT_TRUE(page.control("logo"));
    EXPECT_TRUE(page.section("extra.transition"));
    EXPECT_FALSE(page.section("extra.crop")->isOpen());
    saveShot(page, "device-track-inspector.png");
}

}  // namespace device_track_inspector_gui_test
}  // namespace nimbalo
