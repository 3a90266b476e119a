// The export sheet's texts and layout from model values: the preset table,
// the one-file form's rows, height and notes, the Export button, batch row
// warnings, sizes and the review's key and label.
#include <gtest/gtest.h>

#include <tuple>

#include "NimbaloApp/exporting/ExportSheetText.h"
#include "../model/ModelTestKit.h"

namespace nimbalo {
namespace {

using ostrel::BackgroundMode;
using ostrel::OutputAspect;
using ostrel::OutputCodec;
using ostrel::OutputKind;
using ostrel::OutputPreset;
namespace T = ExportSheetText;

TEST(ExportPresetTable, HoldsTheSevenRowsExactly) {
    using K = OutputKind;
    using A = OutputAspect;
    using Q = OutputPreset;
    using C = OutputCodec;
    const std::vector<ExportPresetSpec> expected{
        {"youtube-4k", "YouTube 4K", "16:9 \u00B7 3840\u00D72160 \u00B7 HEVC \u00B7 60 fps", K::mp4, A::landscape,
         Q::uhd4k, C::hevc, 60, 800},
        {"web-1080", "Website 1080p", "16:9 \u00B7 1920\u00D71080 \u00B7 H.264 \u00B7 30 fps", K::mp4, A::landscape,
         Q::hd1080, C::h264, 30, 800},
        {"reels", "Reels & TikTok", "9:16 \u00B7 1080\u00D71920 \u00B7 H.264 \u00B7 60 fps", K::mp4, A::portrait,
         Q::hd1080, C::h264, 60, 800},
        {"feed", "Instagram Feed", "4:5 \u00B7 1080\u00D71350 \u00B7 H.264 \u00B7 30 fps", K::mp4, A::social,
         Q::hd1080, C::h264, 30, 800},
        {"app-store", "App Store Preview", "886\u00D71920 \u00B7 H.264 \u00B7 30 fps", K::mp4, A::appStore886,
         Q::hd1080, C::h264, 30, 800},
        {"gif", "GIF for a README", "16:9 \u00B7 800 px \u00B7 20 fps", K::gif, A::landscape, Q::hd1080, C::h264, 20,
         800},
        {"poster", "Poster Image", "16:9 \u00B7 3840\u00D72160 PNG \u00B7 final pose", K::png, A::landscape, Q::uhd4k,
         C::hevc, 60, 800},
    };
    const auto& rows = ExportPresetSpec::all();
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i + 1;
    EXPECT_EQ(&ExportPresetSpec::all(), &rows);  // one table for every caller
}

TEST(ExportPresetTable, ChosenIdsWalkTheTableAndUnknownOnesCountForNothing) {
    const auto chosen = T::chosenPresets({"poster", "reels", "nope", "youtube-4k"});
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0]->id, "youtube-4k");
    EXPECT_EQ(chosen[1]->id, "reels");
    EXPECT_EQ(chosen[2]->id, "poster");
    EXPECT_TRUE(T::chosenPresets({"nope", "also-nope"}).empty());
}

ExportSheetInputs video(OutputCodec codec = OutputCodec::hevc, OutputAspect aspect = OutputAspect::landscape,
                        BackgroundMode background = BackgroundMode::auto_) {
    ExportSheetInputs in;
    in.codec = codec;
    in.aspect = aspect;
    in.background = background;
    in.length = 20;
    return in;
}

std::vector<ExportRow> rowNames(const ExportSheetInputs& in) {
    std::vector<ExportRow> out;
    for (const auto& r : T::rows(in)) out.push_back(r.row);
    return out;
}

TEST(ExportSheetForm, HeightFollowsKindShapeCodecAndTransparency) {
    const auto clear = BackgroundMode::auto_;
    const auto see = BackgroundMode::transparent;
    struct Case {
        OutputKind kind;
        OutputCodec codec;
        OutputAspect aspect;
        BackgroundMode background;
        int height;
    } cases[] = {
        {OutputKind::mp4, OutputCodec::hevc, OutputAspect::landscape, clear, 420},
        {OutputKind::mp4, OutputCodec::prores4444, OutputAspect::landscape, clear, 382},
        {OutputKind::mp4, OutputCodec::h264, OutputAspect::portrait, clear, 382},
        {OutputKind::mp4, OutputCodec::hevc, OutputAspect::landscape, see, 458},
        {OutputKind::mp4, OutputCodec::h264, OutputAspect::landscape, see, 420},
        {OutputKind::mp4, OutputCodec::prores4444, OutputAspect::landscape, see, 382},
        {OutputKind::mp4, OutputCodec::h264, OutputAspect::appStore886, clear, 410},
        {OutputKind::mp4, OutputCodec::hevc, OutputAspect::appStore1080, clear, 410},
        {OutputKind::mp4, OutputCodec::h264, OutputAspect::appStore886, see, 448},
        // ProRes shown, H.264 written: the transparency is lost all the same.
        {OutputKind::mp4, OutputCodec::prores4444, OutputAspect::appStore886, see, 448},
        {OutputKind::gif, OutputCodec::hevc, OutputAspect::landscape, see, 382},
        {OutputKind::png, OutputCodec::hevc, OutputAspect::appStore886, see, 330},
    };
    for (const Case& c : cases) {
        ExportSheetInputs in = video(c.codec, c.aspect, c.background);
        in.kind = c.kind;
        EXPECT_EQ(T::formHeight(in), c.height) << int(c.kind) << " " << int(c.codec) << " " << int(c.aspect) << " "
                                               << int(c.background);
    }
}

TEST(ExportSheetForm, RowsOfEachKindAndWhatAnAppStoreShapeDisables) {
    using R = ExportRow;
    EXPECT_EQ(rowNames(video()), (std::vector{R::exportAs, R::codec, R::tenBit, R::resolution, R::frameRate, R::aspect}));
    EXPECT_EQ(rowNames(video(OutputCodec::prores4444)),
              (std::vector{R::exportAs, R::codec, R::resolution, R::frameRate, R::aspect}));
    EXPECT_EQ(rowNames(video(OutputCodec::h264, OutputAspect::landscape, BackgroundMode::transparent)),
              (std::vector{R::exportAs, R::codec, R::transparencyNote, R::resolution, R::frameRate, R::aspect}));

    // Back to HEVC on an App Store shape: still no 10-bit toggle, and only Codec stays enabled.
    const auto appStore = T::rows(video(OutputCodec::hevc, OutputAspect::appStore886));
    EXPECT_EQ(appStore, (std::vector<ExportRowState>{{R::exportAs, true},
                                                     {R::codec, true},
                                                     {R::resolution, false},
                                                     {R::frameRate, false},
                                                     {R::aspect, true}}));
    ExportSheetInputs gif = video();
    gif.kind = OutputKind::gif;
    EXPECT_EQ(rowNames(gif), (std::vector{R::exportAs, R::gifWidth, R::gifFrameRate, R::aspect}));
    ExportSheetInputs png = video(OutputCodec::hevc, OutputAspect::appStore1080, BackgroundMode::transparent);
    png.kind = OutputKind::png;
    EXPECT_EQ(T::rows(png), (std::vector<ExportRowState>{
                                {R::exportAs, true}, {R::resolution, false}, {R::frame, true}, {R::aspect, true}}));
}

TEST(ExportSheetForm, AppStoreNoteWarnsOutsideFifteenToThirtySeconds) {
    const std::string note = "App Store previews export as H.264 at 30 fps.";
    for (auto [length, warning] : {std::tuple{14.99, "0:14.99"}, std::tuple{30.01, "0:30.01"},
                                   std::tuple{15.0, ""}, std::tuple{30.0, ""}, std::tuple{22.5, ""}}) {
        ExportSheetInputs in = video(OutputCodec::h264, OutputAspect::appStore886);
        in.length = length;
        std::vector<ExportNote> expected{{note}};
        if (*warning)
            expected.push_back({std::string("App Store Connect only takes previews 15 to 30 seconds long. This "
                                            "video is ") + warning + ".",
                                true});
        EXPECT_EQ(T::notes(in), expected) << length;
    }
    ExportSheetInputs gif = video();
    gif.kind = OutputKind::gif;
    gif.length = 3;
    EXPECT_EQ(T::notes(gif), (std::vector<ExportNote>{{"Dithered, looping, and kept under 15 MB by shrinking if needed."}}));
    ExportSheetInputs short16x9 = video();
    short16x9.length = 3;
    EXPECT_TRUE(T::notes(short16x9).empty());
    ExportSheetInputs png = video(OutputCodec::h264, OutputAspect::appStore886);
    png.kind = OutputKind::png;
    png.length = 3;
    EXPECT_TRUE(T::notes(png).empty());
}

TEST(ExportSheetHeader, TitleByModeAndKindAndSubtitleFromTheMotion) {
    ExportSheetInputs in = video();
    EXPECT_EQ(T::title(in), "Export Video");
    in.kind = OutputKind::gif;
    EXPECT_EQ(T::title(in), "Export GIF");
    in.kind = OutputKind::png;
    EXPECT_EQ(T::title(in), "Export Image");
    in.mode = ExportMode::batch;
    EXPECT_EQ(T::title(in), "Export Several Formats");

    const auto& table = ostrel::motionPresets();
    ASSERT_GE(table.size(), 2u);
    EXPECT_EQ(T::subtitle("Onboarding", table[1].preset), "Onboarding \u00B7 " + table[1].title);
}

TEST(ExportSheetButton, TitleAndEnablingCountOnlyKnownPresets) {
    struct Case {
        ExportMode mode;
        std::set<std::string> ids;
        bool running;
        ExportButtonState button;
    } cases[] = {
        {ExportMode::single, {}, false, {"Export", true}},
        {ExportMode::single, {}, true, {"Export", false}},
        {ExportMode::batch, {}, false, {"Export", false}},
        {ExportMode::batch, {"reels"}, false, {"Export", true}},
        {ExportMode::batch, {"reels", "gif", "poster"}, false, {"Export 3 Files", true}},
        {ExportMode::batch, {"reels", "gif", "poster"}, true, {"Export 3 Files", false}},
        {ExportMode::batch, {"nope", "gone"}, false, {"Export", false}},
        {ExportMode::batch, {"reels", "nope", "gone"}, false, {"Export", true}},
    };
    for (const Case& c : cases) {
        ExportSheetInputs in;
        in.mode = c.mode;
        in.batchPresets = c.ids;
        in.running = c.running;
        EXPECT_EQ(T::exportButton(in), c.button) << c.ids.size() << " " << c.running;
    }
}

TEST(BatchRows, OnlyTheAppStoreRowWarnsAndOnlyOutsideItsLengths) {
    for (const ExportPresetSpec& row : ExportPresetSpec::all()) {
        SCOPED_TRACE(row.id);
        for (double length : {0.0, 12.0, 42.0, 1e6}) {
            const auto warning = T::presetWarning(row, length);
            EXPECT_EQ(warning.has_value(), row.id == "app-store");
        }
        for (double length : {15.0, 20.0, 30.0}) EXPECT_FALSE(T::presetWarning(row, length));
    }
    const ExportPresetSpec& appStore = ExportPresetSpec::all()[4];
    EXPECT_EQ(T::presetWarning(appStore, 42), "Needs 15\u201330 s; this is 0:42.00");
    EXPECT_EQ(T::presetWarning(appStore, 12), "Needs 15\u201330 s; this is 0:12.00");
}

TEST(ExportSheetText, SizesInPixelsAndThePlayheadFrame) {
    EXPECT_EQ(T::sizeText({3840, 2160}), "3840 \u00D7 2160");
    EXPECT_EQ(T::atPlayhead(3.25), "At playhead (0:03.25)");
}

TEST(ExportReviewText, KeyAndLabel) {
    EXPECT_EQ(T::reviewKey(OutputAspect::landscape, true, {"reels", "app-store", "no-such"},
                           {OutputAspect::landscape, OutputAspect::portrait}),
              "16:9 true [\"app-store\", \"reels\"] [\"16:9\", \"9:16\"]");
    EXPECT_EQ(T::reviewKey(OutputAspect::appStore886, false, {}, {}), "appstore-886x1920 false [] []");
    EXPECT_EQ(T::reviewLabel(1), "1 thing to check first");
    EXPECT_EQ(T::reviewLabel(2), "2 things to check first");
    EXPECT_EQ(T::reviewLabel(3), "3 things to check first");
}

TEST(ExportSheetInputs, ReadFromTheWindowsModel) {
    test::ModelRig r;
    r.preview->cardTimingValue = ostrel::CardTiming(10, 2, 3);
    ExportSheetInputs in = readExportSheet(r.f());
    EXPECT_EQ(in.mode, ExportMode::single);
    EXPECT_EQ(in.kind, OutputKind::mp4);
    EXPECT_EQ(in.codec, OutputCodec::hevc);
    EXPECT_EQ(in.aspect, OutputAspect::landscape);
    EXPECT_EQ(in.batchPresets, (std::set<std::string>{"youtube-4k", "reels", "app-store"}));
    EXPECT_FALSE(in.running);
    EXPECT_DOUBLE_EQ(in.length, ostrel::CardTiming(10, 2, 3).total());
    EXPECT_EQ(T::title(in), "Export Video");
    EXPECT_EQ(T::formHeight(in), 420);

    // An App Store shape writes H.264 at 30 frames, and the estimate says so
    // even with HEVC picked again afterwards.
    r.m().setAspect(OutputAspect::appStore886);
    const double h264 = r.f().exports.estimatedBytes();
    r.f().exports.setCodec(OutputCodec::hevc);
    r.f().exports.setFps(60);
    EXPECT_DOUBLE_EQ(r.f().exports.estimatedBytes(), h264);
    EXPECT_EQ(readExportSheet(r.f()).codec, OutputCodec::hevc);
    EXPECT_EQ(T::formHeight(readExportSheet(r.f())), 410);
}

}  // namespace
}  // namespace nimbalo
