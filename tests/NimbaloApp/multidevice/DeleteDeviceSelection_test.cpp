// Delete on selected device tracks goes through the device removal (the row
// passes to a follower, the stage resets after the last device) in one undo
// step, and a track from a saved project can be cut once the preview knows
// its media length.
#include <gtest/gtest.h>

#include "../model/MultiDeviceRig.h"

namespace nimbalo {
namespace delete_device_selection_test {

using test::MultiDeviceRig;

struct Rows : MultiDeviceRig {
    ostrel::DeviceTrack a = clip("a", 0, 4);
    ostrel::DeviceTrack a2 = clip("a2", 4, 2, a.id);
    ostrel::DeviceTrack b = clip("b", 0, 4);
    ostrel::DeviceTrack face = clip("me", 0, 4);
    Rows() {
        a.label = "Phone";
        face.face = ostrel::FaceCam{};
        lay({a, a2, b, face});
        m().setActiveLayout(ostrel::MultiDeviceLayout::sequence);
        auto placement = m().primaryPlacement();
        placement.posX = -0.3f;
        m().setPrimaryPlacement(placement);
        settle();
        m().resetHistory();
    }
    void deleteSelected(const std::vector<ostrel::Uuid>& ids) {
        AppModel::Selections also;
        for (size_t i = 1; i < ids.size(); ++i) also.push_back(Selection::deviceTrack(ids[i]));
        m().select(Selection::deviceTrack(ids.front()));
        m().setAlsoSelected(also);
        settle();
        m().resetHistory();
        f().items.deleteAllSelected();
        settle();
    }
};

TEST(DeleteDeviceSelection, ALeaderHandsItsRowAndNameToItsFollower) {
    Rows r;
    r.deleteSelected({r.a.id});
    ASSERT_EQ(r.find(r.a.id), nullptr);
    ASSERT_NE(r.find(r.a2.id), nullptr);
    EXPECT_FALSE(r.find(r.a2.id)->lane.has_value());
    EXPECT_EQ(r.find(r.a2.id)->label, std::optional<std::string>("Phone"));
    EXPECT_FALSE(r.m().selection().has_value());
    EXPECT_EQ(r.m().history().size(), 2u);
}

TEST(DeleteDeviceSelection, ManyTracksAreOneStepAndTheLastDeviceResetsTheStage) {
    Rows r;
    r.deleteSelected({r.a.id, r.a2.id});
    EXPECT_EQ(r.m().history().size(), 2u);  // one step, not one per track
    EXPECT_EQ(r.m().extraTracks().size(), 2u);
    EXPECT_EQ(r.m().activeLayout(), ostrel::MultiDeviceLayout::sequence);  // b is still a device
    r.m().undo();
    r.settle();
    EXPECT_EQ(r.m().extraTracks().size(), 4u);

    // Only the face cam is left: it is no device, so the stage resets.
    Rows all;
    all.deleteSelected({all.b.id, all.a.id, all.a2.id});
    EXPECT_EQ(all.m().history().size(), 2u);
    ASSERT_EQ(all.m().extraTracks().size(), 1u);
    EXPECT_TRUE(all.m().extraTracks().front().isFaceCam());
    EXPECT_FALSE(all.m().activeLayout().has_value());
    EXPECT_EQ(all.m().primaryPlacement(), ostrel::PrimaryPlacement{});
}

TEST(DeleteDeviceSelection, ASavedTrackIsCutOnceThePreviewKnowsItsLength) {
    Rows r;
    r.preview->timeValue = 1;
    const auto slower = [](ostrel::EditList& l, double at) {
        const auto i = l.segmentIndex(at);
        if (i) l.setSpeed(0.5, *i);
        return i.has_value();
    };
    r.md().editDeviceTrack(r.b.id, "Speed", slower);
    EXPECT_NE(r.notice().value_or("").find("still loading"), std::string::npos);
    EXPECT_FALSE(r.find(r.b.id)->edits.has_value());

    r.preview->extraMediaDurations[r.b.id] = 4;
    r.md().editDeviceTrack(r.b.id, "Speed", slower);
    ASSERT_TRUE(r.find(r.b.id)->edits.has_value());
    EXPECT_GT(r.find(r.b.id)->duration, 4);
}

}  // namespace delete_device_selection_test
}  // namespace nimbalo
