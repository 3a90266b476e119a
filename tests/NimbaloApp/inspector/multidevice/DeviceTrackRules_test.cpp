// An extra device's page rules over a plain track handle, and its two-write
// choices becoming one undo step in a model.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "../../model/MultiDeviceRig.h"
#include "NimbaloApp/inspector/multidevice/DeviceTrackRules.h"
#include "OstrelKit/media/DeviceRecognition.h"

namespace nimbalo {
namespace device_track_rules_test {

namespace TrackR = DeviceTrackRules;
using ostrel::DeviceColor;
using ostrel::DeviceSize;
using ostrel::DeviceTrack;

struct Track {
    DeviceTrack t = DeviceTrack::make(ostrel::Uuid::random(), "a", "/clips/a.mov", 4, 0);
    std::vector<DeviceTrack> writes;
    TrackHandle handle{[this] { return t; }, [this](const DeviceTrack& v) {
                           t = v;
                           writes.push_back(v);
                       }};
};

TEST(DeviceTrackRules, TheModelRowHasThreeForms) {
    Track k;
    EXPECT_EQ(TrackR::modelRow(k.t, "Phone"), TrackR::ModelRow::picker);
    EXPECT_EQ(TrackR::modelRow(k.t, "Tablet"), TrackR::ModelRow::readOnly);
    k.t.screenOnly = true;
    EXPECT_EQ(TrackR::modelRow(k.t, "Phone"), TrackR::ModelRow::none);
    EXPECT_EQ(TrackR::readOnlyModel(DeviceSize::pro), "iPad Pro");
    EXPECT_EQ(TrackR::readOnlyModel(DeviceSize::watch), "Apple Watch");
    EXPECT_EQ(TrackR::readOnlyModel(DeviceSize::watchUltra), "Apple Watch Ultra");
    ASSERT_EQ(TrackR::modelChoices().size(), 11u);
    EXPECT_EQ(TrackR::modelChoices()[3], std::make_pair(std::string("Pixel 10 Pro"), DeviceSize::android));
}

TEST(DeviceTrackRules, ASizeWithoutTheColourTakesItsDefault) {
    Track k;
    k.t.deviceSize = DeviceSize::android;
    k.t.deviceColor = DeviceColor::jade;  // a Pixel colour
    const auto& proColors = ostrel::DeviceSizes::colors(DeviceSize::pro);
    ASSERT_EQ(std::count(proColors.begin(), proColors.end(), DeviceColor::jade), 0);
    TrackR::chooseSize(k.handle, DeviceSize::pro);
    EXPECT_EQ(k.t.deviceSize, DeviceSize::pro);
    EXPECT_EQ(k.t.deviceColor, ostrel::DeviceSizes::fitting(DeviceSize::pro, DeviceColor::jade));
    EXPECT_EQ(k.writes.size(), 2u);
    k.t.deviceColor = DeviceColor::burgundy;  // offered by both
    TrackR::chooseSize(k.handle, DeviceSize::proMax);
    EXPECT_EQ(k.t.deviceColor, DeviceColor::burgundy);
}

TEST(DeviceTrackRules, ScreenThenFlatLeavesScreenOnlyUnset) {
    Track k;
    EXPECT_EQ(TrackR::style(k.t), DeviceLookKind::realistic);
    TrackR::chooseStyle(k.handle, DeviceLookKind::screen);
    EXPECT_EQ(k.t.screenOnly, std::optional<bool>(true));
    EXPECT_EQ(TrackR::style(k.t), DeviceLookKind::screen);
    EXPECT_EQ(TrackR::modelRow(k.t, "Phone"), TrackR::ModelRow::none);
    TrackR::chooseStyle(k.handle, DeviceLookKind::flat);
    EXPECT_FALSE(k.t.screenOnly.has_value());  // unset, not false
    EXPECT_TRUE(k.t.flat);
    EXPECT_EQ(TrackR::style(k.t), DeviceLookKind::flat);
    TrackR::chooseStyle(k.handle, DeviceLookKind::realistic);
    EXPECT_FALSE(k.t.flat);
    EXPECT_EQ(TrackR::styleChoices(k.t).size(), 3u);
    k.t.deviceModel = "phone.usdz";
    const auto modelled = TrackR::styleChoices(k.t);
    ASSERT_EQ(modelled.size(), 2u);
    EXPECT_EQ(modelled[0].second, "Model");
}

TEST(DeviceTrackRules, FinishAndClayWrites) {
    Track k;
    TrackR::writeClayColor(k.handle, {0.2f, 0.3f, 0.4f});
    EXPECT_TRUE(k.t.clay);  // editing the clay colour turns clay on
    EXPECT_EQ(k.t.clayColor, (ostrel::Rgb{0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(TrackR::finish(k.t), DeviceFinish::clay());
    EXPECT_FALSE(TrackR::showsLogo(k.t));
    TrackR::writeFinish(k.handle, DeviceFinish::frame(DeviceColor::silver));
    EXPECT_FALSE(k.t.clay);
    EXPECT_EQ(k.t.deviceColor, DeviceColor::silver);
    k.t.flat = true;
    EXPECT_EQ(TrackR::finish(k.t), DeviceFinish::plain());
    TrackR::writeFinish(k.handle, DeviceFinish::plain());
    EXPECT_TRUE(k.t.flat);  // plain leaves the flatness alone
    for (const auto& [size, flat, shows] : {std::tuple{DeviceSize::pro, false, true},
                                           std::tuple{DeviceSize::pro, true, false},
                                           std::tuple{DeviceSize::watch, false, false},
                                           std::tuple{DeviceSize::watchUltra, false, false}}) {
        k.t.deviceSize = size;
        k.t.flat = flat;
        EXPECT_EQ(TrackR::showsLogo(k.t), shows);
    }
}

TEST(DeviceTrackRules, CropTogglesReadNearTheInsetAndWriteItExactly) {
    Track k;
    k.t.crop.top = 0.059f;
    k.t.crop.bottom = 0.029f;
    EXPECT_TRUE(TrackR::hidesStatusBar(k.t));
    EXPECT_TRUE(TrackR::hidesHomeIndicator(k.t));
    k.t.crop.top = 0.058f;
    EXPECT_FALSE(TrackR::hidesStatusBar(k.t));
    TrackR::setHidesStatusBar(k.handle, true);
    TrackR::setHidesHomeIndicator(k.handle, true);
    EXPECT_FLOAT_EQ(k.t.crop.top, 0.06f);
    EXPECT_FLOAT_EQ(k.t.crop.bottom, 0.03f);
    TrackR::setHidesStatusBar(k.handle, false);
    TrackR::setHidesHomeIndicator(k.handle, false);
    EXPECT_EQ(k.t.crop.top, 0);
    EXPECT_EQ(k.t.crop.bottom, 0);
}

TEST(DeviceTrackRules, TimingRangesAndLabels) {
    EXPECT_DOUBLE_EQ(TrackR::timelineLength(0.3), 1);
    EXPECT_DOUBLE_EQ(TrackR::lastsUpTo(4, std::nullopt), 10);  // unknown media: 10 s even on a shorter timeline
    EXPECT_DOUBLE_EQ(TrackR::lastsUpTo(4, 6), 6);
    EXPECT_DOUBLE_EQ(TrackR::lastsUpTo(12, 6), 12);
    Track k;
    k.t.linked = false;
    EXPECT_EQ(TrackR::linkLabel(k.t).text, "Unlinked");
    EXPECT_TRUE(TrackR::showsMotion(k.t));
    k.t.linked = true;
    EXPECT_EQ(TrackR::linkLabel(k.t).text, "Linked to Group");
    EXPECT_FALSE(TrackR::showsMotion(k.t));
    EXPECT_EQ(TrackR::hideLabel(k.t).text, "Hide");
    EXPECT_TRUE(TrackR::rotationsCollapsedAtFirst(k.t));
    ostrel::DeviceRotation one, two;
    k.t.rotationMarkers = {one, two};
    TrackR::removeRotation(k.handle, one.id);
    ASSERT_EQ(k.t.rotationMarkers.size(), 1u);
    EXPECT_EQ(k.t.rotationMarkers[0].id, two.id);
    EXPECT_EQ(TrackR::transitionPreviewName(ostrel::TransitionKind::push), "Push Through");
    EXPECT_EQ(TrackR::transitionPreviewName(std::nullopt), "None");
}

TEST(DeviceTrackRules, TwoWritesOfOneChoiceAreOneUndoStep) {
    test::MultiDeviceRig r;
    auto a = test::MultiDeviceRig::clip("a", 0, 4);
    a.deviceSize = DeviceSize::android;
    a.deviceColor = DeviceColor::jade;
    r.lay({a});
    const auto handle = deviceTrackBinding(r.m(), a.id);
    ASSERT_TRUE(handle);
    TrackR::chooseSize(*handle, DeviceSize::pro);
    r.settle();
    EXPECT_EQ(r.m().history().size(), 2u);
    r.m().undo();
    EXPECT_EQ(r.m().extraTracks()[0].deviceSize, DeviceSize::android);
    EXPECT_EQ(r.m().extraTracks()[0].deviceColor, DeviceColor::jade);
}

}  // namespace device_track_rules_test
}  // namespace nimbalo
