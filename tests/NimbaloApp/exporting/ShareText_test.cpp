// What the export status, the saved-files list and the share mode show,
// from model values alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "NimbaloApp/exporting/ShareText.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;
using Path = std::filesystem::path;
using Status = ShareText::CardStatus;
using StatusK = Status::Kind;

TEST(ExportStatusText, RunningLabelTruncatesPercentAndRoundsSecondsUp) {
    struct Case {
        std::optional<std::string> label;
        double progress;
        std::optional<double> remaining;
        std::string text;
    };
    const Case cases[] = {
        {{}, 0.37, {}, "Exporting \u00B7 37%"},
        {{}, 0.5, 12.0, "Exporting \u00B7 12 s left"},
        {"2 of 5 \u00B7 Website 1080p", 0.41, {}, "2 of 5 \u00B7 Website 1080p \u00B7 41%"},
        {{}, 0.999, {}, "Exporting \u00B7 99%"},
        {{}, 0.29, {}, "Exporting \u00B7 29%"},
        {{}, 0.9, 3.2, "Exporting \u00B7 4 s left"},
        {{}, 0.9, 3.0, "Exporting \u00B7 3 s left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportStatusText::runningLabel(c.label, c.progress, c.remaining), c.text) << c.text;
    EXPECT_EQ(ExportStatusText::runningAccessible(0.999), "Exporting, 99 percent");
    EXPECT_EQ(ExportStatusText::doneTitle(1), "Exported");
    EXPECT_EQ(ExportStatusText::doneTitle(0), "Exported");
    EXPECT_EQ(ExportStatusText::doneTitle(2), "Exported 2");
}

TEST(ExportedFilesText, TheHoveredFileStaysShownAndOnlyAChoiceIsHighlighted) {
    namespace T = ExportedFilesText;
    const std::vector<Path> three{"/out/Films/a.mp4", "/out/Films/b.mp4", "/out/Films/c.gif"};
    EXPECT_EQ(T::shownFile(three, {}), three[0]);
    EXPECT_EQ(T::shownFile(three, three[2]), three[2]);
    EXPECT_EQ(T::shownFile(three, Path("/elsewhere/x.mp4")), three[0]);  // not one of the files
    EXPECT_TRUE(T::highlighted(three, three[2], three[2]));
    EXPECT_FALSE(T::highlighted(three, three[0], three[2]));
    const std::vector<Path> one{three[0]};
    EXPECT_FALSE(T::highlighted(one, one[0], T::shownFile(one, {})));
    EXPECT_FALSE(T::shownFile({}, three[0]));

    EXPECT_EQ(T::header(1), "Exported");
    EXPECT_EQ(T::header(3), "Exported 3 files");
    EXPECT_EQ(T::header(0), "Exported 0 files");
    EXPECT_EQ(T::folderLine(three, 4.25), "In Films \u00B7 took 4.2 s");
    EXPECT_FALSE(T::folderLine({}, 4));
    const std::vector<Path> plain{"/home/me/Vidéos d'été/a.mp4"};
    EXPECT_EQ(T::folderPath(plain), "/home/me/Vidéos d'été");
}

TEST(ShareText, TheFocusedCardWinsElseTheFirstSelectedInTableOrder) {
    using ShareText::shown;
    const std::set<std::string> picked{"reels", "youtube-4k"};
    ASSERT_TRUE(shown({}, picked));
    EXPECT_EQ(shown({}, picked)->id, "youtube-4k");
    EXPECT_EQ(shown(std::string("gif"), picked)->id, "gif");
    EXPECT_EQ(shown(std::string("no-such"), picked)->id, "youtube-4k");
    EXPECT_EQ(shown({}, {}), nullptr);
    EXPECT_EQ(shown({}, {"no-such"}), nullptr);
}

TEST(ShareText, LeavingACardClearsTheFocusOnlyWhenItStillHoldsIt) {
    // Moving from reels to gif: the two events may come either way round.
    std::optional<std::string> f = ShareText::focusEntered("reels");
    f = ShareText::focusLeft(f, "reels");
    f = ShareText::focusEntered("gif");
    EXPECT_EQ(f, "gif");
    f = ShareText::focusEntered("reels");
    f = ShareText::focusEntered("gif");
    f = ShareText::focusLeft(f, "reels");
    EXPECT_EQ(f, "gif");
    EXPECT_FALSE(ShareText::focusLeft(f, "gif"));
}

TEST(ShareText, PanelTextsCountOnlyKnownPresets) {
    using namespace ShareText;
    EXPECT_EQ(heading(0), "Pick one or more");
    EXPECT_EQ(heading(2), "2 selected");
    EXPECT_EQ(exportButton(0), "Export 0 Files");
    EXPECT_EQ(exportButton(1), "Export 1 File");
    EXPECT_EQ(exportButton(3), "Export 3 Files");
    EXPECT_TRUE(reviewShapes({"poster"}).empty());
    EXPECT_EQ(reviewShapes({"youtube-4k", "web-1080", "no-such"}),
              (std::vector<OutputAspect>{OutputAspect::landscape, OutputAspect::landscape}));
    EXPECT_EQ(progressText(0.999, {}), "99%");
    EXPECT_EQ(progressText(0.42, 12.5), "42% \u00B7 about 13 s left");
    EXPECT_EQ(progressText(0.42, 12.4), "42% \u00B7 about 12 s left");
}

TEST(ShareText, CardStatusFollowsTheBatch) {
    const std::vector<std::string> jobs{"youtube-4k", "reels", "app-store"};
    auto statuses = [&](ExportState state, int64_t index, std::set<std::string> failed = {}) {
        ShareText::BatchState b{jobs, std::move(state), std::move(failed), index, 0.25};
        std::vector<Status> out;
        for (const auto& id : jobs) out.push_back(ShareText::cardStatus(id, b));
        out.push_back(ShareText::cardStatus("gif", b));  // not in the batch
        return out;
    };
    const ExportState failed{ExportState::Failed{"Saved 2 of 3."}};
    EXPECT_EQ(statuses(failed, 3, {"reels"}),
              (std::vector<Status>{{StatusK::saved}, {StatusK::notExported}, {StatusK::saved}, {StatusK::ready}}));
    EXPECT_EQ(statuses(failed, 1), (std::vector<Status>{{StatusK::saved}, {StatusK::notExported}, {StatusK::notExported}, {StatusK::ready}}));
    EXPECT_EQ(statuses(ExportState{ExportState::Running{0.4, {}}}, 1),
              (std::vector<Status>{{StatusK::saved}, {StatusK::exporting, 0.25}, {StatusK::waiting}, {StatusK::ready}}));
    EXPECT_EQ(statuses(ExportState{ExportState::Done{"/a.mp4", 3}}, 3),
              (std::vector<Status>{{StatusK::saved}, {StatusK::saved}, {StatusK::saved}, {StatusK::ready}}));
    EXPECT_EQ(statuses(ExportState{}, 3, {"reels"}),
              (std::vector<Status>{{StatusK::ready}, {StatusK::ready}, {StatusK::ready}, {StatusK::ready}}));
}

TEST(ShareText, OnlyTheAppStoreMovieWarnsAboutLength) {
    auto spec = [](const std::string& id) {
        for (const auto& row : ExportPresetSpec::all())
            if (row.id == id) return row;
        return ExportPresetSpec{};
    };
    EXPECT_FALSE(ShareText::wrongLength(spec("app-store"), 15));
    EXPECT_FALSE(ShareText::wrongLength(spec("app-store"), 30));
    EXPECT_TRUE(ShareText::wrongLength(spec("app-store"), 14.99));
    EXPECT_TRUE(ShareText::wrongLength(spec("app-store"), 30.01));
    EXPECT_FALSE(ShareText::wrongLength(spec("youtube-4k"), 5));
    EXPECT_FALSE(ShareText::wrongLength(spec("gif"), 5));
    EXPECT_FALSE(ShareText::wrongLength(spec("poster"), 5));
    EXPECT_EQ(ShareText::cardAccessible(spec("app-store"), true),
              spec("app-store").name + ", " + spec("app-store").detail + ", needs 15 to 30 seconds");
    EXPECT_EQ(ShareText::estimate(48'200'000.9).rfind("About ", 0), 0u);
}

TEST(ShareText, ACardsDetailBreaksWhereItsTwoLinesComeOutEven) {
    // One unit a character.
    const auto width = [](const std::string& text) {
        return double(std::count_if(text.begin(), text.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
    };
    struct Case {
        std::string detail;
        double room;
        std::string shown;
    };
    const Case cases[] = {
        {"16:9 \u00B7 3840\u00D72160 \u00B7 HEVC \u00B7 60 fps", 40,
         "16:9 \u00B7 3840\u00D72160 \u00B7 HEVC \u00B7 60 fps"},
        {"16:9 \u00B7 3840\u00D72160 \u00B7 HEVC \u00B7 60 fps", 24, "16:9 \u00B7 3840\u00D72160\nHEVC \u00B7 60 fps"},
        {"16:9 \u00B7 3840\u00D72160 PNG \u00B7 final pose", 24, "16:9 \u00B7 3840\u00D72160 PNG\nfinal pose"},
        {"16:9 \u00B7 3840\u00D72160 \u00B7 HEVC \u00B7 60 fps", 12,
         "16:9 \u00B7 3840\u00D72160 \u00B7 HEVC \u00B7 60 fps"},  // no even break fits: the label wraps it
        {"one long name without a break", 10, "one long name without a break"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail + " in " + std::to_string(c.room));
        EXPECT_EQ(ShareText::cardDetail(c.detail, c.room, width), c.shown);
    }
}

// The README's GIF names the width it will be written at, not the one it starts from.
TEST(ShareText, AGifsDetailNamesTheWidthItWillHave) {
    const auto& all = ExportPresetSpec::all();
    const ExportPresetSpec& gif = all[5];
    ASSERT_EQ(gif.id, "gif");
    EXPECT_EQ(ShareText::presetDetail(gif, 800), "16:9 \u00B7 800 px \u00B7 20 fps");
    EXPECT_EQ(ShareText::presetDetail(gif, 600), "16:9 \u00B7 600 px \u00B7 20 fps");
    EXPECT_EQ(ShareText::presetDetail(all[0], 600), all[0].detail);
}

TEST(ShareText, ShapeIconsAreThirtyFourOnTheLongSide) {
    struct Case {
        OutputAspect aspect;
        double w, h;
    };
    const Case cases[] = {
        {OutputAspect::landscape, 34, 19.125},   {OutputAspect::portrait, 19.125, 34},
        {OutputAspect::social, 27.2, 34},        {OutputAspect::square, 34, 34},
        {OutputAspect::appStore886, 34 * 886.0 / 1920, 34}, {OutputAspect::appStore1080, 19.125, 34},
    };
    for (const Case& c : cases) {
        const auto s = ShareText::shapeIconSize(c.aspect);
        EXPECT_NEAR(s.width, c.w, 1e-9) << int(c.aspect);
        EXPECT_NEAR(s.height, c.h, 1e-9) << int(c.aspect);
    }
    EXPECT_NEAR(ShareText::shapeIconSize(OutputAspect::appStore886).width, 15.69, 0.005);
}

}  // namespace
}  // namespace nimbalo
