// Rows, titles, layouts, handles, removal and reordering of extra devices.
#include <gtest/gtest.h>

#include "../model/MultiDeviceRig.h"
#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"

namespace nimbalo {
namespace device_row_ops_test {

using ostrel::DeviceTrack;
using test::MultiDeviceRig;

std::vector<ostrel::Uuid> ids(const std::vector<DeviceTrack>& tracks) {
    std::vector<ostrel::Uuid> out;
    for (const auto& t : tracks) out.push_back(t.id);
    return out;
}

TEST(DeviceRowOps, RowsTitlesAndNumbersFollowTheRowsNotTheList) {
    MultiDeviceRig r;
    const auto a = MultiDeviceRig::clip("a", 0, 4);
    const auto b = MultiDeviceRig::clip("b", 0, 4);
    const auto c = MultiDeviceRig::clip("c", 6, 2, a.id);
    // C stands after B in the list, yet belongs to A's row.
    r.lay({a, b, c});
    const auto& tracks = r.m().extraTracks();
    const auto rows = deviceRows(tracks);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ids(rows[0]), (std::vector<ostrel::Uuid>{a.id, c.id}));
    EXPECT_EQ(ids(rows[1]), (std::vector<ostrel::Uuid>{b.id}));
    EXPECT_EQ(trackTitle(tracks, a), "Device 2");
    EXPECT_EQ(trackTitle(tracks, c), "Device 2");
    EXPECT_EQ(trackTitle(tracks, b), "Device 3");
    EXPECT_EQ(clipsInRow(tracks, a.id), 2);
    EXPECT_EQ(clipsInRow(tracks, c.id), 2);
    EXPECT_EQ(clipsInRow(tracks, b.id), 1);
    EXPECT_EQ(deviceNumber(tracks, ostrel::Uuid::random()), 2);
}

TEST(DeviceRowOps, AFaceCamIsARowButNoDevice) {
    MultiDeviceRig r;
    auto face = MultiDeviceRig::clip("me", 0, 4);
    face.face = ostrel::FaceCam{};
    auto b = MultiDeviceRig::clip("b", 0, 4);
    r.lay({face, b});
    const auto& tracks = r.m().extraTracks();
    EXPECT_EQ(trackTitle(tracks, face), "Face Cam");
    // The face cam's row is skipped in the numbering.
    EXPECT_EQ(trackTitle(tracks, b), "Device 2");
    r.lay({face});
    EXPECT_TRUE(deviceTracks(r.m().extraTracks()).empty());
    EXPECT_EQ(deviceRows(r.m().extraTracks()).size(), 1u);
    EXPECT_FALSE(allDevicesLinked(r.m().extraTracks()));
}

TEST(DeviceRowOps, NamesAreCutToFortyLettersAsTheUserSeesThem) {
    MultiDeviceRig r;
    const auto a = MultiDeviceRig::clip("a", 0, 4);
    r.lay({a});
    renameDeviceTrack(r.m(), a.id, std::string(50, 'x'));
    EXPECT_EQ(*r.find(a.id)->label, std::string(40, 'x'));
    // "e" with a combining acute is one letter of three bytes.
    std::string accented;
    for (int i = 0; i < 45; ++i) accented += "e\xCC\x81";
    renameDeviceTrack(r.m(), a.id, accented);
    EXPECT_EQ(r.find(a.id)->label->size(), 40u * 3);
    EXPECT_EQ(firstGraphemes("short", 40), "short");
}

TEST(DeviceRowOps, ALayoutMovesTheLeaderAndTheFollowerKeepsItsStart) {
    MultiDeviceRig r;
    const auto a = MultiDeviceRig::clip("a", 0, 4);
    const auto a2 = MultiDeviceRig::clip("a2", 7, 2, a.id);
    r.lay({a, a2});
    applyLayoutWithoutCheckpoint(r.m(), ostrel::MultiDeviceLayout::sideBySide);
    const auto* leader = r.find(a.id);
    const auto* follower = r.find(a2.id);
    EXPECT_NE(leader->posX, a.posX);
    EXPECT_TRUE(follower->sameDevice(*leader));
    EXPECT_EQ(follower->start, 7);
    EXPECT_EQ(r.m().activeLayout(), ostrel::MultiDeviceLayout::sideBySide);
    EXPECT_FALSE(r.m().primaryPlacement().isIdentity());
}

TEST(DeviceRowOps, AHandleReadsTheCopyOnceItsTrackIsGoneAndDropsWrites) {
    MultiDeviceRig r;
    const auto a = MultiDeviceRig::clip("a", 0, 4);
    const auto b = MultiDeviceRig::clip("b", 0, 4);
    r.lay({a, b});
    EXPECT_FALSE(deviceTrackBinding(r.m(), ostrel::Uuid::random()));
    auto handle = *deviceTrackBinding(r.m(), a.id);
    auto edited = handle.get();
    edited.hidden = true;
    handle.set(edited);
    EXPECT_TRUE(r.find(a.id)->hidden);
    EXPECT_TRUE(handle.get().hidden);
    r.m().setExtraTracks({b});
    EXPECT_EQ(handle.get().id, a.id);
    EXPECT_FALSE(handle.get().hidden);  // the copy made with the handle
    handle.set(edited);
    EXPECT_EQ(ids(r.m().extraTracks()), std::vector<ostrel::Uuid>{b.id});
}

TEST(DeviceRowOps, RemovingALeaderHandsTheRowToTheEarliestFollower) {
    MultiDeviceRig r;
    auto a = MultiDeviceRig::clip("a", 0, 4);
    a.label = "Phone";
    const auto b = MultiDeviceRig::clip("b", 4, 2, a.id);
    const auto c = MultiDeviceRig::clip("c", 4, 2, a.id);
    const auto other = MultiDeviceRig::clip("other", 0, 4);
    r.lay({a, b, c, other});
    r.m().setLockedDeviceTracks({a.id});
    r.m().select(std::nullopt);
    removeDeviceTrack(r.m(), a.id);
    EXPECT_FALSE(r.find(a.id));
    EXPECT_FALSE(r.find(b.id)->lane);
    EXPECT_EQ(r.find(b.id)->label, "Phone");
    EXPECT_EQ(r.find(c.id)->lane, b.id);
    EXPECT_EQ(r.m().lockedDeviceTracks(), std::set<ostrel::Uuid>{b.id});
    EXPECT_EQ(r.find(c.id)->start, 4);
}

TEST(DeviceRowOps, RemovingTheLastDeviceGivesTheMainDeviceTheStageBack) {
    MultiDeviceRig r;
    auto face = MultiDeviceRig::clip("me", 0, 4);
    face.face = ostrel::FaceCam{};
    const auto a = MultiDeviceRig::clip("a", 0, 4);
    r.lay({a, face});
    applyLayoutWithoutCheckpoint(r.m(), ostrel::MultiDeviceLayout::sequence);
    r.m().select(Selection::deviceTrack(a.id));
    ASSERT_TRUE(r.m().primaryVisibleEnd());
    removeDeviceTrack(r.m(), a.id);
    EXPECT_EQ(r.m().primaryPlacement(), ostrel::PrimaryPlacement{});
    EXPECT_FALSE(r.m().primaryVisibleEnd());
    EXPECT_FALSE(r.m().activeLayout());
    EXPECT_FALSE(r.m().selection());
    EXPECT_EQ(ids(r.m().extraTracks()), std::vector<ostrel::Uuid>{face.id});
}

TEST(DeviceRowOps, RemovingARowTakesItsShotsAndLocks) {
    MultiDeviceRig r;
    const auto a = MultiDeviceRig::clip("a", 0, 4);
    const auto a2 = MultiDeviceRig::clip("a2", 5, 2, a.id);
    const auto b = MultiDeviceRig::clip("b", 0, 4);
    r.lay({a, a2, b});
    ostrel::CameraShot aimed;  // a camera move that names a clip
    aimed.deviceTrack = a2.id;
    ostrel::CameraShot moves;  // a move of device B
    moves.target = ostrel::ShotTarget::device;
    moves.deviceTrack = b.id;
    r.m().setShots({aimed, moves});
    r.m().setLockedDeviceTracks({a.id, a2.id, b.id});
    removeDeviceTrack(r.m(), b.id);
    EXPECT_EQ(r.m().shots(), std::vector<ostrel::CameraShot>{aimed});
    // A standalone device's lock stays behind; a row's removal takes them.
    EXPECT_TRUE(r.m().lockedDeviceTracks().contains(b.id));
    removeDeviceRow(r.m(), a.id);
    EXPECT_TRUE(r.m().shots().empty());
    EXPECT_EQ(r.m().lockedDeviceTracks(), std::set<ostrel::Uuid>{b.id});
    EXPECT_TRUE(r.m().extraTracks().empty());
}

TEST(DeviceRowOps, MovingARowRegroupsTheListAndStopsAtEitherEnd) {
    MultiDeviceRig r;
    const auto a1 = MultiDeviceRig::clip("a1", 0, 4);
    const auto b1 = MultiDeviceRig::clip("b1", 0, 4);
    const auto a2 = MultiDeviceRig::clip("a2", 6, 2, a1.id);
    r.lay({a1, b1, a2});
    moveDeviceTrack(r.m(), a1.id, 1);
    EXPECT_EQ(ids(r.m().extraTracks()), (std::vector<ostrel::Uuid>{b1.id, a1.id, a2.id}));
    EXPECT_EQ(trackTitle(r.m().extraTracks(), *r.find(a2.id)), "Device 3");
    const auto before = r.m().extraTracks();
    EXPECT_FALSE(canMoveDeviceTrack(before, b1.id, -1));
    EXPECT_FALSE(canMoveDeviceTrack(before, a2.id, 1));
    moveDeviceTrack(r.m(), b1.id, -1);
    moveDeviceTrack(r.m(), a2.id, 1);
    EXPECT_EQ(r.m().extraTracks(), before);
}

TEST(DeviceRowOps, ADuplicateLeadsItsOwnRowWithinTheStage) {
    MultiDeviceRig r;
    auto a = MultiDeviceRig::clip("a", 0, 4);
    a.posX = 1.1f;
    a.posZ = -0.95f;
    a.label = "Phone";
    auto a2 = MultiDeviceRig::clip("a2", 5, 2, a.id);
    auto face = MultiDeviceRig::clip("me", 0, 4);
    face.face = ostrel::FaceCam{};
    r.lay({a, a2, face});
    duplicateDeviceTrack(r.m(), a2.id);
    const auto copy = r.m().extraTracks().back();
    EXPECT_FLOAT_EQ(copy.posX, 1.2f);
    EXPECT_FLOAT_EQ(copy.posZ, -1.0f);
    EXPECT_FALSE(copy.lane);
    EXPECT_FALSE(copy.label);
    EXPECT_EQ(copy.name, "a2 Copy");
    EXPECT_EQ(copy.start, 5);
    EXPECT_EQ(r.m().selection(), Selection::deviceTrack(copy.id));
    EXPECT_EQ(trackTitle(r.m().extraTracks(), copy), "Device 3");
    duplicateDeviceTrack(r.m(), face.id);
    EXPECT_FALSE(r.m().extraTracks().back().isFaceCam());
}

TEST(DeviceRowOps, MoveTitlesNameTheDevice) {
    MultiDeviceRig r;
    const auto a = MultiDeviceRig::clip("a", 0, 4);
    r.lay({a});
    ostrel::CameraShot shot;
    shot.target = ostrel::ShotTarget::device;
    shot.deviceTrack = a.id;
    EXPECT_EQ(deviceMoveTitle(r.m(), shot), "Device 2 Move");
    shot.deviceTrack = ostrel::Uuid::random();
    EXPECT_EQ(deviceMoveTitle(r.m(), shot), "Device Move");
    shot.target = ostrel::ShotTarget::camera;
    EXPECT_EQ(deviceMoveTitle(r.m(), shot), std::string(ostrel::title(shot.kind)));
}

}  // namespace device_row_ops_test
}  // namespace nimbalo
