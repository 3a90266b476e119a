// Handing a new cut to the preview: the cut is stored at once, and the
// caller hears once the preview has reloaded it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModelTestKit.h"

namespace nimbalo {
namespace reload_test {

ostrel::Task<> applied(AppModel* m, ostrel::EditList list, bool* done) {
    co_await m->applyEdits(std::move(list), m->tasks().token());
    *done = true;
}

}  // namespace reload_test
namespace {

TEST(Reload, StoresTheCutAndWaitsForThePreview) {
    test::ModelRig rig;
    auto& m = rig.m();
    m.setSourceDuration(10);
    m.setSelectedClip(2);
    ostrel::EditList two = ostrel::EditList::identity(10);
    ASSERT_TRUE(two.split(4));
    rig.preview->holdReloads = true;
    bool done = false;
    m.tasks().keep(reload_test::applied(&m, two, &done));
    EXPECT_EQ(m.edits(), two);
    EXPECT_FALSE(m.selectedClip());  // index 2 of two segments
    EXPECT_FALSE(done);
    rig.preview->finishReloads();
    EXPECT_TRUE(done);
    EXPECT_EQ(std::count(rig.preview->log.begin(), rig.preview->log.end(), "setCensors"), 1);
    EXPECT_EQ(std::count(rig.preview->log.begin(), rig.preview->log.end(), "setTouches"), 1);

    rig.preview->holdReloads = false;
    EXPECT_TRUE(m.reload(ostrel::EditList::identity(10)));
    EXPECT_FALSE(m.edits());  // a cut that changes nothing is no cut
    test::ModelRig empty(false);
    EXPECT_FALSE(empty.m().reload(two));
}

}  // namespace
}  // namespace nimbalo
