// The label column's table and the words of a label's switches.
#include <gtest/gtest.h>

#include "NimbaloApp/timeline/LaneLabels.h"

namespace nimbalo {
namespace lane_labels_test {

using ostrel::TrackLane;

std::vector<std::optional<std::string>> texts(const std::vector<LaneLabelSpec>& labels) {
    std::vector<std::optional<std::string>> out;
    for (const auto& l : labels) out.push_back(l.text);
    return out;
}

TEST(LaneLabels, AMinimalProjectShowsOverlaysVideoAudio) {
    const auto labels = laneLabels({});
    EXPECT_EQ(texts(labels), (std::vector<std::optional<std::string>>{"Overlays", "Video", "Audio"}));
    EXPECT_FALSE(labels[0].lane);
    EXPECT_EQ(labels[1].lane, TrackLane::video);
    EXPECT_FALSE(labels[2].lane);
}

TEST(LaneLabels, EveryRowGetsItsLabelAtItsRowsPlace) {
    LabelInputs in;
    in.eventKinds = {EventRowKind::title, EventRowKind::title, EventRowKind::caption};
    in.suggestionRow = true;
    in.tapRow = true;
    in.touches = true;
    in.cover = true;
    in.extraDevices = true;
    const auto a = ostrel::Uuid::random(), b = ostrel::Uuid::random();
    in.deviceRows = {{a, a, "Device 2", false, false, false, false}, {b, b, "Face Cam", true, true, true, true}};
    in.audioLanes = {ostrel::AudioLane::music, ostrel::AudioLane::voice, ostrel::AudioLane::effects};
    in.isOff = [](TrackLane l) { return l == TrackLane::titles; };
    const auto labels = laneLabels(in);
    EXPECT_EQ(texts(labels), (std::vector<std::optional<std::string>>{"Titles", std::nullopt, "Captions", "Camera",
                                                                      "Device 1", "Taps", "Cover", "Device 2",
                                                                      "Face Cam", "Music", "Voice", "Sounds"}));
    // Each label names a row of the one list, so it stands level with it.
    PanelRowCounts c{3, true, true, true, 2, 3, false};
    const auto rows = panelRows(c, 70);
    for (const auto& l : labels) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const PanelRow& r) { return r.kind == l.row && r.index == l.index; });
        EXPECT_NE(row, rows.end()) << l.text.value_or(l.symbol);
    }
    EXPECT_EQ(labels[1].symbol, "textformat");  // icon only, dimmed with its switched-off lane
    EXPECT_TRUE(labels[1].dimmed);
    EXPECT_FALSE(labels[1].lane);
    EXPECT_EQ(labels[4].symbol, "iphone.gen3");
    EXPECT_EQ(labels[6].click, LabelClick::selectCover);
    EXPECT_EQ(labels[8].symbol, "person.crop.circle");
    EXPECT_TRUE(labels[8].dimmed);
    EXPECT_TRUE(labels[8].highlighted);
    EXPECT_EQ(labels[8].selects, b);
}

TEST(LaneLabels, KindsKeyLanesAndLocks) {
    LabelInputs in;
    in.eventKinds = {EventRowKind::title, EventRowKind::callout, EventRowKind::fold, EventRowKind::fold};
    in.keyLaneTitles = {std::nullopt, std::nullopt, std::nullopt, std::string("Scale")};
    in.cover = true;
    in.coverLocked = true;
    const auto labels = laneLabels(in);
    EXPECT_EQ(labels[1].text, "Callouts");
    EXPECT_EQ(labels[1].lane, TrackLane::titles);
    EXPECT_EQ(labels[2].lane, TrackLane::rotation);
    EXPECT_EQ(labels[3].text, "Scale");
    EXPECT_EQ(labels[3].symbol, "diamond");
    EXPECT_EQ(labels[3].indent, 10);
    EXPECT_TRUE(labels[3].dimmed);
    EXPECT_EQ(labels[5].text, "Cover");
    EXPECT_EQ(labels[5].click, LabelClick::none);
    // Adding taps before any touch: the row stands, without a label.
    in.tapRow = true;
    for (const auto& l : laneLabels(in)) EXPECT_NE(l.row, PanelRowKind::taps);
}

TEST(LaneLabels, SwitchWords) {
    const LaneLabelWords video{"Video", TrackLane::video};
    EXPECT_FALSE(video.hasEye());
    EXPECT_TRUE(video.hasLock());
    EXPECT_FALSE((LaneLabelWords{"Blur", TrackLane::blur}.hasEye()));
    const LaneLabelWords bare{};
    EXPECT_FALSE(bare.hasEye());
    EXPECT_FALSE(bare.hasLock());
    EXPECT_EQ(bare.eyeTip(false), "Turn this track off: left out of the preview and the export");
    EXPECT_EQ(bare.lockSpoken(false), "Lock Track");
    const LaneLabelWords iconOnly{std::nullopt, TrackLane::effects};
    EXPECT_EQ(iconOnly.eyeTip(true), "Turn Sound Effects back on");
    EXPECT_EQ(iconOnly.eyeSpoken(true), "Turn on Track");
    const LaneLabelWords device{"Device 2", std::nullopt, true};
    EXPECT_TRUE(device.hasEye());
    EXPECT_EQ(device.nameTip(), "Device 2 · double-click to rename");
    EXPECT_EQ(device.lockTip(true), "Unlock Device 2");
    EXPECT_EQ(device.lockTip(false),
              "Lock Device 2: nothing in it can be selected, moved or changed, on the timeline or the canvas");
}

}  // namespace lane_labels_test
}  // namespace nimbalo
