// The Scene page's own sections as widgets over a model: the desk tiles,
// rows and chips; the lighting picture's drop zone and its row; the camera
// section's fields, defaults that follow the keyed camera, keyframe row and
// "Add Keyframe" while playing.
#include <gtest/gtest.h>

#include "../../WidgetApp.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <functional>

#include "../../model/ModelTestKit.h"
#include "../../shell/KitEvents.h"
#include "NimbaloApp/inspector/widgets/AxisField.h"
#include "NimbaloApp/inspector/widgets/DropZone.h"
#include "NimbaloApp/inspector/widgets/InspectorTiles.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "NimbaloApp/inspector/widgets/ValueSlider.h"
#include "NimbaloApp/inspector/widgets/scene/EnvironmentPictureRow.h"
#include "NimbaloApp/inspector/widgets/scene/SceneCameraSection.h"
#include "NimbaloApp/inspector/widgets/scene/ScenePageKit.h"
#include "NimbaloApp/inspector/widgets/scene/StageSection.h"
#include "NimbaloApp/inspector/widgets/scene/StudioLightSection.h"

namespace nimbalo {
namespace {

using ostrel::Stage;
using ostrel::Studio;

struct SceneSectionsRig : test::ModelRig {
    SceneSectionsRig() { ensureWidgetApplication(); }
    void style(const std::function<void(ostrel::Style&)>& edit) {
        auto s = m().style();
        edit(s);
        m().setStyle(s);
    }
};

template <class W>
std::vector<QString> texts(QWidget* in) {
    std::vector<QString> out;
    if (!in) return out;
    for (auto* w : in->findChildren<W*>()) out.push_back(w->text());
    return out;
}

QAbstractButton* buttonNamed(QWidget* in, const QString& text) {
    if (in)
        for (auto* b : in->findChildren<QAbstractButton*>())
            if (b->text() == text) return b;
    return nullptr;
}

TEST(StageSectionWidget, DeskRowsChipsAndTheCompanionPillFollowTheStyle) {
    SceneSectionsRig r;
    StageSection stage(r.f(), {}, nullptr, nullptr, r.clock);
    ASSERT_EQ(stage.desks()->count(), 7u);
    EXPECT_EQ(stage.deskRows(), nullptr);  // no desk: tiles only

    r.style([](ostrel::Style& s) {
        s.studio = Studio::halo;
        s.stageProps = true;
        s.stagePropMask = 5;
    });
    stage.desks()->tile(3)->click();  // Oak
    EXPECT_EQ(r.m().style().stage, Stage::oak);
    EXPECT_EQ(r.m().style().studio, Studio::bright);
    ASSERT_NE(stage.deskRows(), nullptr);
    QAbstractButton* plant = buttonNamed(stage.deskRows(), "Plant");
    ASSERT_NE(plant, nullptr);
    EXPECT_TRUE(plant->isChecked());
    EXPECT_FALSE(buttonNamed(stage.deskRows(), "Lamp")->isChecked());
    plant->click();
    EXPECT_EQ(r.m().style().stagePropMask, 1u);
    EXPECT_FALSE(buttonNamed(stage.deskRows(), "Plant")->isChecked());
    EXPECT_NE(buttonNamed(stage.deskRows(), "Pair Phone on Desk\u2026"), nullptr);

    // Props off: no chips, the mask kept; a device track turns the pill.
    r.style([](ostrel::Style& s) { s.stageProps = false; });
    EXPECT_EQ(buttonNamed(stage.deskRows(), "Plant"), nullptr);
    EXPECT_EQ(r.m().style().stagePropMask, 1u);
    ostrel::DeviceTrack track;
    track.name = "Phone";
    track.url = "/clips/phone.mov";
    r.m().setExtraTracks({track});
    EXPECT_NE(buttonNamed(stage.deskRows(), "Arrange Ecosystem Desk"), nullptr);

    stage.desks()->tile(0)->click();  // None
    EXPECT_EQ(stage.deskRows(), nullptr);
    EXPECT_EQ(r.m().style().studio, Studio::bright);
}

bool dropOn(DropZone& zone, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(zone).event(&event);
    return event.isAccepted() && event.dropAction() != Qt::IgnoreAction;
}

TEST(EnvironmentPictureRowWidget, DropsUseAsBackgroundAndRemoval) {
    SceneSectionsRig r;
    StudioLightContent content(r.f(), r.m().restingStyle(), nullptr, r.clock);
    EnvironmentPictureRow* row = content.pictureRow();
    auto* zone = dynamic_cast<DropZone*>(row->shown());
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(dropOn(*zone, "/p/c.mov"));
    EXPECT_EQ(r.m().environmentImage(), std::nullopt);
    EXPECT_TRUE(dropOn(*zone, "/p/PANO.HDR"));
    EXPECT_EQ(r.m().environmentImage(), std::filesystem::path("/p/PANO.HDR"));

    // The picture's row: its name, "Use as Background" and the way back.
    ASSERT_EQ(dynamic_cast<DropZone*>(row->shown()), nullptr);
    EXPECT_EQ(texts<QLabel>(row->shown()).front(), "PANO");
    for (size_t i = 0; i < content.lights()->count(); ++i) EXPECT_FALSE(content.lights()->tile(i)->selected()) << i;
    buttonNamed(row->shown(), "Use as Background")->click();
    EXPECT_EQ(r.m().backgroundImage(), std::filesystem::path("/p/PANO.HDR"));
    EXPECT_EQ(r.m().backgroundMode(), ostrel::BackgroundMode::image);
    EXPECT_EQ(r.m().environmentImage(), std::filesystem::path("/p/PANO.HDR"));
    QAbstractButton* remove = nullptr;
    for (auto* b : row->shown()->findChildren<QAbstractButton*>())
        if (b->accessibleName() == "Remove the lighting picture") remove = b;
    ASSERT_NE(remove, nullptr);
    remove->click();
    EXPECT_EQ(r.m().environmentImage(), std::nullopt);
    EXPECT_NE(dynamic_cast<DropZone*>(row->shown()), nullptr);
    EXPECT_TRUE(content.lights()->tile(0)->selected());
}

struct CameraSectionRig : SceneSectionsRig {
    KeyedCamera keyed;
    std::optional<ostrel::CameraShot> move;
    int added = 0;
    SceneCameraSource source() {
        return {[this] { return keyed; }, [this] { return move; }, [this] { ++added; }, [] {}};
    }
};

// The kit's controls carry no meta-object of their own, so they are told apart by their class.
ValueSlider* sliderNamed(QWidget* in, const QString& title) {
    for (auto* w : in->findChildren<QWidget*>())
        if (auto* s = dynamic_cast<ValueSlider*>(w); s && s->kitName() == title) return s;
    return nullptr;
}

AxisField* axisNamed(QWidget* in, const QString& letter) {
    for (auto* w : in->findChildren<QWidget*>())
        if (auto* a = dynamic_cast<AxisField*>(w); a && a->letter()->text() == letter) return a;
    return nullptr;
}

ostrel::CameraShot threeKeysWithALeadIn() {
    auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 4);
    shot.keys.clear();
    for (const auto& [at, yaw] : {std::pair{0.0, 12.f}, std::pair{1.0, 12.f}, std::pair{3.0, 40.f}}) {
        auto k = ostrel::CameraKeyframe::make(at);
        k.yaw = yaw;
        shot.keys.push_back(k);
    }
    return shot;
}

TEST(SceneCameraSectionWidget, ShowsTheCompositionAndResetsToTheKeyedCameraOfNow) {
    CameraSectionRig r;
    SceneCameraSection camera(r.m(), r.source(), nullptr);
    camera.resize(308, camera.sizeHint().height());
    const auto shown = [](float v, SliderFormat format) { return QString::fromStdString(text(format, v)); };
    EXPECT_EQ(axisNamed(&camera, "X")->scrub()->kitValue(), shown(0, SliderFormat::degrees));
    EXPECT_EQ(axisNamed(&camera, "Y")->scrub()->kitValue(), shown(0, SliderFormat::degrees));
    EXPECT_EQ(sliderNamed(&camera, "Focal")->kitValue(), shown(50, SliderFormat::millimetres));
    EXPECT_EQ(sliderNamed(&camera, "Distance")->kitValue(), shown(1, SliderFormat::multiplier));
    EXPECT_EQ(camera.keyframeRow(), nullptr);

    // The playhead moves into a keyed move: the defaults follow it.
    r.keyed = {170, 10, 2, 0.4f, 0, 50};
    r.move = threeKeysWithALeadIn();
    r.style([](ostrel::Style& s) {
        s.cameraYawDeg = 30;
        s.cameraPanX = 0.2f;
    });
    camera.reread();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the controls made for the old camera
    EXPECT_FLOAT_EQ(camera.view().orbit(), -160);
    EXPECT_EQ(axisNamed(&camera, "Y")->scrub()->kitValue(), shown(-160, SliderFormat::degrees));
    axisNamed(&camera, "Y")->scrub()->kitAdjust(175);
    EXPECT_FLOAT_EQ(r.m().style().cameraYawDeg, 5);
    ValueSlider* panX = sliderNamed(&camera, "Pan X");
    ASSERT_NE(panX, nullptr);
    kitevents::doubleClick(panX->titleLabel(), {3, 3});
    EXPECT_FLOAT_EQ(r.m().style().cameraPanX, 0);  // the base back to neutral, not 0.4 below it
    QMenu* orbitMenu = axisNamed(&camera, "Y")->scrub()->contextMenu();
    ASSERT_FALSE(orbitMenu->actions().isEmpty());
    orbitMenu->actions().front()->trigger();
    EXPECT_FLOAT_EQ(r.m().style().cameraYawDeg, 0);

    ASSERT_NE(camera.keyframeRow(), nullptr);
    EXPECT_EQ(texts<QLabel>(camera.keyframeRow()), std::vector<QString>{"2 keyframes"});
    EXPECT_TRUE(camera.addKeyframeButton()->isEnabled());
    r.preview->playing = true;
    camera.reread();
    EXPECT_FALSE(camera.addKeyframeButton()->isEnabled());
    camera.addKeyframeButton()->click();
    EXPECT_EQ(r.added, 0);
}

// The camera shown is the one at the playhead: the section reads it again
// on the next turn as the preview's time moves or its playing starts.
TEST(SceneCameraSectionWidget, FollowsThePreviewsPlayheadOnTheNextTurn) {
    CameraSectionRig r;
    SceneCameraSection camera(r.m(), r.source(), nullptr);
    camera.resize(308, camera.sizeHint().height());
    const struct {
        const char* change;
        std::function<void()> make;
        float orbit;
        bool canAdd;
    } cases[] = {
        {"the playhead moves", [&] { r.preview->seek(2); }, 40, true},
        {"playing starts", [&] { r.preview->play(); }, 60, false},
    };
    for (const auto& c : cases) {
        r.keyed.yaw = c.orbit;
        c.make();
        EXPECT_NE(camera.view().orbit(), c.orbit) << c.change << ": not inside the change";
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_FLOAT_EQ(camera.view().orbit(), c.orbit) << c.change;
        EXPECT_EQ(camera.addKeyframeButton()->isEnabled(), c.canAdd) << c.change;
    }
}

}  // namespace
}  // namespace nimbalo
