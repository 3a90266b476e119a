// The video page's Device section rules over the model: which rows each
// situation shows, what the style, pose and finish controls write (and in
// which order), and what a hovered finish previews.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/DeviceLookSectionRules.h"
#include "NimbaloApp/editing/FormatTime.h"
#include "OstrelKit/frames/Bezels.h"

namespace nimbalo {
namespace {

using ostrel::DeviceColor;
using ostrel::DeviceSize;
using ostrel::Style;
using Picker = DevicePickerKind;

struct LookRig : test::ModelRig {
    DeviceLookSectionRules rules{m(), f()};
    explicit LookRig(bool footage = true) : test::ModelRig(footage) {
        // No frames of the user's own: only the built-in ones.
        setenv("KESTRUNE_BEZELS_FOLDER",
               (std::filesystem::temp_directory_path() / "device-look-no-bezels").c_str(), 1);
        preview->videoSizeValue = {1179, 2556};
        preview->deviceNameValue = "Phone";
    }
    void look(const std::function<void(Style&)>& change) { m().updateStyle(change); }
};

TEST(DeviceLookRows, EachSituationShowsItsRows) {
    struct Case {
        const char* situation;
        std::function<void(Style&)> look;
        Picker picker;
        bool foldable, corners, finish, logo;
    };
    const std::string frame = ostrel::Bezels::builtIn().front().id;
    const Case cases[] = {
        {"phone", [](Style& s) { s.deviceSize = DeviceSize::galaxy; }, Picker::model, false, false, true, true},
        {"foldable", [](Style& s) { s.deviceSize = DeviceSize::duo; }, Picker::model, true, false, true, true},
        {"watch", [](Style& s) { s.deviceSize = DeviceSize::watch; }, Picker::model, false, false, true, false},
        {"clay foldable",
         [](Style& s) {
             s.deviceSize = DeviceSize::duo;
             s.clay = true;
         },
         Picker::model, true, false, true, false},
        {"flat foldable",
         [](Style& s) {
             s.deviceSize = DeviceSize::duo;
             s.flat = true;
         },
         Picker::bezel, true, false, true, false},
        {"flat frame",
         [frame](Style& s) {
             s.flat = true;
             s.deviceModel = frame;
         },
         Picker::bezel, false, false, false, false},
        {"model file",
         [](Style& s) {
             s.deviceSize = DeviceSize::duo;
             s.deviceModel = "/models/phone.glb";
         },
         Picker::model, false, false, true, false},
        {"screen only",
         [](Style& s) {
             s.deviceSize = DeviceSize::duo;
             s.screenOnly = true;
         },
         Picker::none, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        LookRig r;
        r.look(c.look);
        const DeviceLookRows rows = r.rules.rows();
        EXPECT_EQ(rows.picker, c.picker);
        EXPECT_EQ(rows.foldable, c.foldable);
        EXPECT_EQ(rows.corners, c.corners);
        EXPECT_EQ(rows.finish, c.finish);
        EXPECT_EQ(rows.logo, c.logo);
        EXPECT_FALSE(rows.scroll);
    }
}

TEST(DeviceLookRows, PickerNamesScrollToggleAndLogoWording) {
    LookRig r;
    EXPECT_EQ(r.rules.rows().pickerName, "Phone");
    LookRig none(false);
    EXPECT_EQ(none.rules.rows().pickerName, std::nullopt);
    r.preview->videoSizeValue = {2880, 1800};
    EXPECT_EQ(r.rules.rows().pickerName, "Computer");

    // Only a still narrower than 0.42 of its height scrolls.
    r.preview->still = true;
    r.preview->videoSizeValue = {410, 1000};
    EXPECT_TRUE(r.rules.rows().scroll);
    r.preview->videoSizeValue = {420, 1000};
    EXPECT_FALSE(r.rules.rows().scroll);
    r.preview->still = false;
    r.preview->videoSizeValue = {410, 1000};
    EXPECT_FALSE(r.rules.rows().scroll);

    r.look([](Style& s) { s.deviceSize = DeviceSize::android; });
    EXPECT_NE(r.rules.logoHelp().find("Google's G"), std::string::npos);
    r.preview->deviceNameValue = "Tablet";
    EXPECT_NE(r.rules.logoHelp().find("Apple logo"), std::string::npos);
}

TEST(DeviceLookStyle, ScreenKeepsTheDeviceAndRealisticTurnsBothLooksOff) {
    LookRig r;
    r.look([](Style& s) {
        s.flat = true;
        s.deviceSize = DeviceSize::galaxy;
        s.deviceModel = "/models/phone.glb";
    });
    r.rules.kindBinding().set(DeviceLookKind::screen);
    EXPECT_TRUE(r.m().style().screenOnly);
    EXPECT_TRUE(r.m().style().flat);
    EXPECT_EQ(r.m().style().deviceSize, DeviceSize::galaxy);
    EXPECT_EQ(r.m().style().deviceModel, "/models/phone.glb");
    EXPECT_EQ(r.rules.kind(), DeviceLookKind::screen);

    r.rules.kindBinding().set(DeviceLookKind::realistic);
    EXPECT_FALSE(r.m().style().screenOnly);
    EXPECT_FALSE(r.m().style().flat);
    EXPECT_EQ(r.m().style().deviceModel, "/models/phone.glb");  // a model file stays
}

TEST(DeviceLookStyle, ComputerRecordingsBecomeLaptopsButMonitorsStay) {
    struct Case {
        DeviceSize from;
        DeviceLookKind kind;
        DeviceSize to;
    };
    const Case cases[] = {{DeviceSize::pro, DeviceLookKind::realistic, DeviceSize::laptop},
                          {DeviceSize::pro, DeviceLookKind::flat, DeviceSize::laptop},
                          {DeviceSize::monitor, DeviceLookKind::realistic, DeviceSize::monitor},
                          {DeviceSize::monitorXdr, DeviceLookKind::flat, DeviceSize::monitorXdr},
                          {DeviceSize::pro, DeviceLookKind::screen, DeviceSize::pro}};
    for (const auto& c : cases) {
        LookRig r;
        r.preview->videoSizeValue = {2880, 1800};
        r.look([&](Style& s) { s.deviceSize = c.from; });
        r.rules.kindBinding().set(c.kind);
        EXPECT_EQ(r.m().style().deviceSize, c.to) << int(c.from) << " " << int(c.kind);
    }
}

TEST(DeviceLookStyle, RealisticClearsAFrameAndFlatPicksOneOnce) {
    LookRig r;
    r.rules.kindBinding().set(DeviceLookKind::flat);
    const std::string picked = r.m().style().deviceModel;
    EXPECT_TRUE(ostrel::Bezels::bezelID(picked)) << picked;

    // The frame chosen when the binding was made is what Realistic clears.
    int modelWrites = 0;
    r.m().onFieldWritten([&](ModelField field, const void* before) {
        if (field == ModelField::style && static_cast<const Style*>(before)->deviceModel != r.m().style().deviceModel)
            ++modelWrites;
    });
    r.rules.kindBinding().set(DeviceLookKind::realistic);
    EXPECT_EQ(r.m().style().deviceModel, "");
    EXPECT_EQ(modelWrites, 1);

    // Flat again: one pick of a frame, after flat is on.
    modelWrites = 0;
    r.rules.kindBinding().set(DeviceLookKind::flat);
    EXPECT_TRUE(r.m().style().flat);
    EXPECT_EQ(r.m().style().deviceModel, picked);
    EXPECT_EQ(modelWrites, 1);
}

TEST(DeviceLookStyle, AModelFileOffersModelAndScreenAndAStaleFlatMarksNothing) {
    const auto items = DeviceLookSectionRules::kindItems(true);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].title, "Model");
    EXPECT_EQ(items[0].value, DeviceLookKind::realistic);
    EXPECT_EQ(items[1].title, "Screen");
    LookRig r;
    r.look([](Style& s) {
        s.flat = true;
        s.deviceModel = "/models/phone.glb";
    });
    EXPECT_EQ(r.rules.kind(), DeviceLookKind::flat);  // among neither segment
}

TEST(DeviceLookPose, APoseStoresItsNaturalAngle) {
    LookRig r;
    r.look([](Style& s) {
        s.deviceSize = DeviceSize::duo;
        s.duoFoldDeg = 20;
    });
    std::vector<Style> writes;
    r.m().onFieldWritten([&](ModelField field, const void*) {
        if (field == ModelField::style) writes.push_back(r.m().style());
    });
    r.rules.poseBinding().set(ostrel::Foldcast::tent);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].foldcast, ostrel::Foldcast::tent);
    EXPECT_EQ(writes[0].duoFoldDeg, 20);
    EXPECT_EQ(writes[1].duoFoldDeg, 68);
    EXPECT_EQ(r.rules.naturalAngle(), 68);
}

TEST(DeviceLookFinish, ReadsAndWritesTheFinishWithoutTouchingTheLook) {
    LookRig r;
    r.look([](Style& s) { s.deviceColor = DeviceColor::blue; });
    EXPECT_EQ(r.rules.finish(), DeviceFinish::frame(DeviceColor::blue));
    // A colour the kind lacks reads as its nearest kin.
    r.look([](Style& s) { s.deviceColor = DeviceColor::jade; });
    EXPECT_EQ(r.rules.finish(), DeviceFinish::frame(DeviceColor::glacier));

    r.rules.finishBinding().set(DeviceFinish::clay());
    EXPECT_TRUE(r.m().style().clay);
    EXPECT_EQ(r.rules.finish(), DeviceFinish::clay());
    r.rules.finishBinding().set(DeviceFinish::frame(DeviceColor::black));
    EXPECT_FALSE(r.m().style().clay);
    EXPECT_EQ(r.m().style().deviceColor, DeviceColor::black);

    r.look([](Style& s) { s.flat = true; });
    EXPECT_EQ(r.rules.finish(), DeviceFinish::plain());
    r.rules.clayColourBinding().set(QColor::fromRgbF(0.2f, 0.4f, 0.6f));
    EXPECT_TRUE(r.m().style().clay);
    EXPECT_NEAR(r.m().style().clayColor.g, 0.4f, 0.01f);
    r.rules.finishBinding().set(DeviceFinish::plain());
    EXPECT_FALSE(r.m().style().clay);
    EXPECT_TRUE(r.m().style().flat);
    EXPECT_EQ(r.m().style().deviceModel, "");
}

TEST(DeviceLookFoldable, FoldRowsSelectAndRemoveTheirKeyframe) {
    LookRig r;
    r.look([](Style& s) { s.deviceSize = DeviceSize::duo; });
    const auto fold = ostrel::DeviceFold::make(2.5, ostrel::Foldcast::book);
    r.m().setFoldMarkers({fold});
    const auto rows = r.rules.foldRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].symbol, "book.pages");
    EXPECT_EQ(rows[0].label, fold.label());
    EXPECT_EQ(rows[0].time, formatTime(2.5));
    r.rules.selectFold(fold.id);
    EXPECT_EQ(r.m().selection(), Selection::fold(fold.id));
    r.rules.removeFold(fold.id);
    EXPECT_TRUE(r.m().foldMarkers().empty());
    EXPECT_EQ(r.rules.coverName(), std::nullopt);
    r.m().setOuterVideo(std::filesystem::path("/clips/Cover Take.mov"));
    EXPECT_EQ(r.rules.coverName(), "Cover Take.mov");
}

TEST(DeviceLookFinish, AHoverPreviewsOnlyUnderTheNameFinish) {
    LookRig r;
    const Style committed = r.m().style();
    r.rules.previewFinish(DeviceFinish::frame(DeviceColor::burgundy));
    EXPECT_EQ(r.preview->style.deviceColor, DeviceColor::burgundy);
    EXPECT_EQ(r.f().hover.livePreviewName(), "Finish");
    EXPECT_EQ(r.m().style(), committed);
    r.rules.previewFinish(std::nullopt);
    EXPECT_EQ(r.preview->style, committed);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::nullopt);
}

}  // namespace
}  // namespace nimbalo
