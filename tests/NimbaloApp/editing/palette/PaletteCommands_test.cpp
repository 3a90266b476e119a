// The palette's command list: which rows exist in which state, their titles,
// symbols and enabled flags, and what the rows built from state do.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../EditingRig.h"
#include "NimbaloApp/editing/palette/PaletteCommand.h"

namespace nimbalo {
namespace palette_commands_test {

using test::EditingRig;
using test::ModelRig;

std::vector<PaletteCommand> list(Features& f) { return paletteCommands(f); }

const PaletteCommand* row(const std::vector<PaletteCommand>& rows, const std::string& title) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const PaletteCommand& c) { return c.title == title; });
    return it == rows.end() ? nullptr : &*it;
}

bool uniqueIds(const std::vector<PaletteCommand>& rows) {
    std::set<std::string> ids;
    for (const auto& c : rows) ids.insert(c.id());
    return ids.size() == rows.size();
}

struct PaletteRig : EditingRig {
    void devices(int count, bool linked) {
        std::vector<ostrel::DeviceTrack> tracks;
        for (int i = 0; i < count; ++i) {
            auto t = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Phone", "/clips/Phone.mov", 5, 0);
            t.linked = linked;
            tracks.push_back(t);
        }
        m().setExtraTracks(tracks);
    }
    // Taps far enough apart that each is a suggestion of its own.
    void suggest(std::initializer_list<double> times) {
        ostrel::TouchSet set;
        for (double t : times) set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
        m().setTouches(set);
    }
};

TEST(PaletteCommands, RowsFollowTheWindowsState) {
    PaletteRig rig;
    auto rows = list(rig.f());
    EXPECT_EQ(rows.size(), 97u);
    EXPECT_TRUE(uniqueIds(rows));
    EXPECT_EQ(row(rows, "Layout: Fan"), nullptr);
    EXPECT_EQ(row(rows, "Dismiss Suggested Zooms"), nullptr);

    rig.devices(2, false);
    rows = list(rig.f());
    EXPECT_EQ(rows.size(), 104u);
    EXPECT_TRUE(uniqueIds(rows));

    rig.suggest({3, 12, 22});
    ASSERT_EQ(rig.f().suggestions.zoomSuggestions().size(), 3u);
    rows = list(rig.f());
    EXPECT_EQ(rows.size(), 106u);
    EXPECT_TRUE(uniqueIds(rows));
    ASSERT_NE(row(rows, "Accept 3 Suggested Zooms"), nullptr);
    EXPECT_EQ(row(rows, "Accept 3 Suggested Zooms")->id(), "Suggestions/Accept 3 Suggested Zooms");

    rig.suggest({12});
    EXPECT_NE(row(list(rig.f()), "Accept 1 Suggested Zoom"), nullptr);
}

TEST(PaletteCommands, WithoutARecordingOnlyOpeningAndSafeZonesRun) {
    ModelRig rig(false);
    const auto rows = list(rig.f());
    EXPECT_EQ(rows.size(), 97u);
    std::vector<std::string> enabled;
    for (const auto& c : rows)
        if (c.enabled) enabled.push_back(c.title);
    EXPECT_EQ(enabled, (std::vector<std::string>{"Show Social Safe Zones", "Open Recording\u2026"}));
}

TEST(PaletteCommands, LinkRowNamesWhatItWillDo) {
    PaletteRig rig;
    rig.devices(2, true);
    auto rows = list(rig.f());
    ASSERT_NE(row(rows, "Unlink Device Group"), nullptr);
    EXPECT_EQ(row(rows, "Unlink Device Group")->symbol, "link.badge.plus");
    row(rows, "Unlink Device Group")->run();
    rows = list(rig.f());
    ASSERT_NE(row(rows, "Link Device Group"), nullptr);
    EXPECT_EQ(row(rows, "Link Device Group")->symbol, "link");
}

TEST(PaletteCommands, CurrentFormatAndMotionRowsAreDisabled) {
    PaletteRig rig;
    const char* formats[] = {"Format: 16:9 Landscape", "Format: 9:16 Vertical", "Format: 4:5 Feed",
                             "Format: 1:1 Square", "Format: App Store Preview"};
    rig.m().setAspect(ostrel::OutputAspect::social);
    auto rows = list(rig.f());
    for (const char* title : formats) EXPECT_EQ(row(rows, title)->enabled, std::string(title) != "Format: 4:5 Feed");
    rig.m().setAspect(ostrel::OutputAspect::appStore1080);
    rows = list(rig.f());
    for (const char* title : formats) EXPECT_TRUE(row(rows, title)->enabled) << title;

    rig.m().setMotion(ostrel::MotionPreset::static_);
    rows = list(rig.f());
    EXPECT_FALSE(row(rows, "Edit Motion as Keyframes")->enabled);
    EXPECT_FALSE(row(rows, "Motion: " + ostrel::motionPresetInfo(ostrel::MotionPreset::static_).title)->enabled);
    EXPECT_TRUE(row(rows, "Motion: " + ostrel::motionPresetInfo(ostrel::MotionPreset::float_).title)->enabled);
}

TEST(PaletteCommands, RedoRunsOnlyBelowTheLastEntry) {
    PaletteRig rig;
    rig.m().setMotion(ostrel::MotionPreset::float_);
    rig.settle();
    auto rows = list(rig.f());
    const PaletteCommand& redo = rows[rows.size() - 3];
    EXPECT_EQ(redo.symbol, "arrow.uturn.forward");
    EXPECT_FALSE(redo.enabled);
    EXPECT_TRUE(rows[rows.size() - 4].enabled);  // undo
    rig.m().undo();
    rows = list(rig.f());
    EXPECT_TRUE(rows[rows.size() - 3].enabled);
    EXPECT_EQ(rows[rows.size() - 3].title, rig.m().redoTitle());
}

TEST(PaletteCommands, PoseRowMakesTheFoldableInOneStep) {
    PaletteRig rig;
    ASSERT_NE(rig.m().style().deviceSize, ostrel::DeviceSize::duo);
    const auto before = rig.m().style();
    const size_t entries = rig.m().history().size();
    row(list(rig.f()), "Foldcast: Tent")->run();
    rig.settle();
    EXPECT_EQ(rig.m().style().deviceSize, ostrel::DeviceSize::duo);
    EXPECT_EQ(rig.m().style().foldcast, ostrel::Foldcast::tent);
    EXPECT_EQ(rig.m().style().duoFoldDeg, 68.0f);
    EXPECT_EQ(rig.m().history().size(), entries + 1);
    rig.m().undo();
    EXPECT_EQ(rig.m().style().deviceSize, before.deviceSize);
}

TEST(PaletteCommands, FamilyRowsKeepTheirValueAndCheckAgainWhenRun) {
    PaletteRig rig;
    rig.devices(1, false);
    const auto rows = list(rig.f());
    rig.m().setExtraTracks({});
    rig.settle();
    const size_t entries = rig.m().history().size();
    row(rows, "Layout: Fan")->run();
    rig.settle();
    EXPECT_EQ(rig.m().history().size(), entries);

    row(rows, "Format: 1:1 Square")->run();
    EXPECT_EQ(rig.m().aspect(), ostrel::OutputAspect::square);
    rig.m().window().setTimelineZoom(4);
    row(rows, "Zoom Timeline to Fit")->run();
    EXPECT_EQ(rig.m().window().timelineZoom(), 1.0);
}

ostrel::Task<> countedPolish(AppModel* model, int* runs, ostrel::CancelToken token) {
    ++*runs;
    co_await ostrel::sleep(model->scheduler(), token, 1.0);
}

TEST(PaletteCommands, RefineRunsTheWindowsPolishInTheEditModeOnceAtATime) {
    PaletteRig rig;
    int runs = 0;
    rig.f().review.polishRun = [&rig, &runs](ostrel::CancelToken token) {
        return countedPolish(&rig.m(), &runs, token);
    };
    const auto rows = list(rig.f());
    const PaletteCommand* refine = row(rows, "Refine Current Video");
    ASSERT_NE(refine, nullptr);
    ASSERT_TRUE(refine->enabled);
    refine->run();
    refine->run();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rig.m().window().mode(), AppMode::edit);
    EXPECT_FALSE(row(list(rig.f()), "Refine Current Video")->enabled);  // while it runs
    rig.clock.advance(1.5);
    EXPECT_TRUE(row(list(rig.f()), "Refine Current Video")->enabled);
}

}  // namespace palette_commands_test
}  // namespace nimbalo
