// The rotation, fold, cover and face-cam page rules over plain handles and a model.
#include <gtest/gtest.h>

#include "../../model/MultiDeviceRig.h"
#include "NimbaloApp/inspector/multidevice/MarkerPageRules.h"

namespace nimbalo {
namespace marker_page_rules_test {

namespace M = MarkerPageRules;
namespace F = FaceCamRules;
using ostrel::DeviceTrack;
using ostrel::FaceCam;

TEST(MarkerPageRules, AnglesAndRanges) {
    const auto& a = M::rotationAngles();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[2].first, "\u221290\u00b0");  // a true minus sign
    EXPECT_EQ(a[2].second, -90);
    EXPECT_EQ(a[3].second, 180);
    EXPECT_DOUBLE_EQ(M::atUpTo(0.1), 0.2);
    EXPECT_DOUBLE_EQ(M::atUpTo(8), 8);
    const auto p = M::poses();
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p.front().second, "Open");
    EXPECT_EQ(p[5].second, "Open Portrait");
}

TEST(MarkerPageRules, APoseSetsItsHingeAngleAndADraggedAngleKeepsThePose) {
    auto fold = ostrel::DeviceFold::make(2, ostrel::Foldcast::open);
    int writes = 0;
    Binding<ostrel::DeviceFold> marker([&] { return fold; }, [&](const ostrel::DeviceFold& v) {
        fold = v;
        ++writes;
    });
    M::choosePose(marker, ostrel::Foldcast::tent);
    EXPECT_EQ(fold.ruvi, ostrel::Foldcast::tent);
    EXPECT_FLOAT_EQ(fold.foldDeg, 68);
    EXPECT_FLOAT_EQ(M::foldAngleDefault(fold), 68);
    EXPECT_EQ(writes, 2);
    fold.foldDeg = 90;
    EXPECT_EQ(fold.ruvi, ostrel::Foldcast::tent);
    EXPECT_FLOAT_EQ(M::foldAngleDefault(fold), 68);
}

TEST(MarkerPageRules, CoverSyncWritesOnlyAChange) {
    test::MultiDeviceRig r;
    EXPECT_EQ(M::coverFileName(std::nullopt), "");
    EXPECT_EQ(M::coverFileName(std::filesystem::path("/clips/outer.mov")), "outer.mov");
    EXPECT_EQ(r.m().outerVideoOffset(), 0);  // the slider's default
    r.pushes.clear();
    M::setCoverSync(r.m(), 0);
    EXPECT_TRUE(r.pushes.empty());
    M::setCoverSync(r.m(), -1.5);
    EXPECT_DOUBLE_EQ(r.m().outerVideoOffset(), -1.5);
}

struct FaceTrack {
    DeviceTrack t = DeviceTrack::make(ostrel::Uuid::random(), "me", "/clips/me.mov", 4, 3.5);
    Binding<DeviceTrack> handle{[this] { return t; }, [this](const DeviceTrack& v) { t = v; }};
};

TEST(FaceCamRules, DefaultsAndACornerKeepTheRest) {
    FaceTrack k;
    const FaceCam d = F::face(k.t);
    EXPECT_EQ(F::corners()[size_t(d.corner)].second, "Bottom Right");
    EXPECT_FLOAT_EQ(d.size, 0.28f);
    EXPECT_FALSE(d.rounded);
    EXPECT_EQ(d.ring, (ostrel::Rgb{1, 1, 1}));
    FaceCam f;
    f.size = 0.4f;
    f.rounded = true;
    f.ring = {1, 0, 0};
    k.t.face = f;
    auto next = F::face(k.t);
    next.corner = FaceCam::Corner::topLeft;
    F::writeFace(k.handle, next);
    ASSERT_TRUE(k.t.face);
    EXPECT_EQ(F::corners().back().second, "Top Left");
    EXPECT_EQ(k.t.face->corner, FaceCam::Corner::topLeft);
    EXPECT_FLOAT_EQ(k.t.face->size, 0.4f);
    EXPECT_TRUE(k.t.face->rounded);
    EXPECT_EQ(k.t.face->ring, (ostrel::Rgb{1, 0, 0}));
}

TEST(FaceCamRules, StartsCountFromTheTrimAndLengthsHaveAFloor) {
    FaceTrack k;
    EXPECT_DOUBLE_EQ(F::startShown(k.t, 2), 1.5);
    EXPECT_DOUBLE_EQ(F::startUpTo(2, 10), 8);
    EXPECT_DOUBLE_EQ(F::startUpTo(2, 2.3), 0.5);
    F::writeStart(k.handle, 0, 2);
    EXPECT_DOUBLE_EQ(k.t.start, 2);
    F::writeStart(k.handle, -1, 2);
    EXPECT_DOUBLE_EQ(k.t.start, 2);
    F::writeLength(k.handle, 0.2);
    EXPECT_DOUBLE_EQ(k.t.duration, 0.5);
    EXPECT_DOUBLE_EQ(F::lengthUpTo(0.4), 1);
    EXPECT_DOUBLE_EQ(F::lengthUpTo(12), 12);
}

TEST(FaceCamRules, RemovingTheFaceCamWithoutDevicesResetsTheStage) {
    test::MultiDeviceRig r;
    auto face = test::MultiDeviceRig::clip("me", 0, 4);
    face.face = FaceCam{};
    r.lay({face});
    r.m().setActiveLayout(ostrel::MultiDeviceLayout::fan);
    auto placement = r.m().primaryPlacement();
    placement.scale = 0.7f;
    r.m().setPrimaryPlacement(placement);
    r.m().setPrimaryVisibleEnd(4.0);
    r.m().select(Selection::deviceTrack(face.id));
    F::remove(r.m(), face.id);
    EXPECT_TRUE(r.m().extraTracks().empty());
    EXPECT_FALSE(r.m().selection().has_value());
    EXPECT_FALSE(r.m().activeLayout().has_value());
    EXPECT_FALSE(r.m().primaryVisibleEnd().has_value());
    EXPECT_EQ(r.m().primaryPlacement(), ostrel::PrimaryPlacement{});
}

}  // namespace marker_page_rules_test
}  // namespace nimbalo
