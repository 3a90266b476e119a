// The device rows' edits made from their labels.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/devices/DeviceRowEdits.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"

namespace nimbalo {
namespace device_row_edits_test {

using ostrel::DeviceTrack;

struct Rows : test::ModelRig {
    DeviceTrack a, b, a2;
    Rows() {
        a.name = b.name = a2.name = "clip";
        a.url = b.url = a2.url = "clip.mov";
        a2.lane = a.id;
        a2.start = 8;
        m().setExtraTracks({a, b, a2});
    }
    std::optional<std::string> label(const ostrel::Uuid& id) {
        for (const auto& t : m().extraTracks())
            if (t.id == id) return t.label;
        return std::nullopt;
    }
};

TEST(DeviceRowEdits, RenamingStoresATrimmedNameOnTheLeader) {
    Rows r;
    renameDeviceTrack(r.m(), r.a2.id, "  Tablet  ");
    EXPECT_EQ(r.label(r.a.id), "Tablet");
    EXPECT_FALSE(r.label(r.a2.id));
    renameDeviceTrack(r.m(), r.a.id, std::string(50, 'x'));
    EXPECT_EQ(r.label(r.a.id)->size(), 40u);
    renameDeviceTrack(r.m(), r.a.id, " \n");
    EXPECT_FALSE(r.label(r.a.id));
    renameDeviceTrack(r.m(), ostrel::Uuid::random(), "lost");  // no such clip: nothing
}

TEST(DeviceRowEdits, HidingAndMovingRows) {
    Rows r;
    toggleDeviceTrackHidden(r.m(), r.b.id);
    EXPECT_TRUE(deviceRows(r.m().extraTracks())[1][0].hidden);
    moveDeviceTrack(r.m(), r.a.id, -1);  // already first: nothing
    EXPECT_EQ(deviceRows(r.m().extraTracks())[0][0].id, r.a.id);
    moveDeviceTrack(r.m(), r.a2.id, 1);
    const auto rows = deviceRows(r.m().extraTracks());
    EXPECT_EQ(rows[0][0].id, r.b.id);
    ASSERT_EQ(rows[1].size(), 2u);
    EXPECT_EQ(rows[1][1].id, r.a2.id);
}

}  // namespace device_row_edits_test
}  // namespace nimbalo
