// The list tools' elements, the location text, the control search, the
// preset lists and the small argument lookups.
#include <gtest/gtest.h>

#include "trevanta_mcp/project/ListAnswers.h"
#include "trevanta_mcp/project/Presets.h"

using mcp::Value;

namespace {

TEST(ListAnswers, ElementsKeepOnlyTheirKeys) {
    const std::vector<ostrel::SimulatorDevice> booted = {{"A1", "iPhone 17"}, {"B2", "iPad"}};
    EXPECT_EQ(mcp::simulatorList(booted), (Value{{{"udid", "A1"}, {"name", "iPhone 17"}}, {{"udid", "B2"}, {"name", "iPad"}}}));
    EXPECT_EQ(mcp::simulatorNames(booted), (std::vector<std::string>{"iPhone 17", "iPad"}));
    struct App {
        std::string bundleID, name, path;
    };
    EXPECT_EQ(mcp::appList(std::vector<App>{{"com.x", "X", "/Apps/X.app"}}), (Value{{{"bundle_id", "com.x"}, {"name", "X"}}}));
    const auto cue = ostrel::CaptionCue::make(ostrel::Uuid::random(), 1.25, 2.5, "Hello");
    EXPECT_EQ(mcp::cueList({cue}), (Value{{{"start", 1.25}, {"end", 2.5}, {"text", "Hello"}}}));
    EXPECT_EQ(mcp::rectList({0.5, 0.5, -0.25, -0.5}), (Value{0.25, 0.0, 0.25, 0.5}));
}

TEST(ListAnswers, LocationsTakeExactlyTwoNumbersInRange) {
    using Location = std::optional<std::pair<double, double>>;
    const std::pair<const char*, Location> cases[] = {
        {"51.5246, -0.0786", std::pair{51.5246, -0.0786}},
        {"51.5,x,-0.07", std::pair{51.5, -0.07}},
        {"\t+51.5 ,,-0.07\t", std::pair{51.5, -0.07}},
        {"-90,180", std::pair{-90.0, 180.0}},
        {"51.5", std::nullopt},
        {"91,0", std::nullopt},
        {"0,-180.5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1e1x,2", std::nullopt},
        {"nan,0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, location] : cases) EXPECT_EQ(mcp::parsedLocation(text), location) << text;
}

TEST(ListAnswers, ControlsAreLookedForInThreeFrames) {
    const std::pair<std::pair<double, double>, std::vector<double>> times[] = {
        {{2.0, 2.6}, {2.5, 2.3, 2.3}},
        {{1.0, 4.0}, {1.7, 2.5, 3.7}},
    };
    for (const auto& [span, expected] : times) {
        const auto got = mcp::controlFrameTimes(span.first, span.second);
        ASSERT_EQ(got.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << span.first << " " << i;
    }

    // Frames stand for pictures by the words they show.
    const std::vector<std::optional<std::string>> frames = {std::string("Home"), std::nullopt, std::string("Share it")};
    std::vector<std::string> searched;
    auto find = [&](const std::string& words, const std::string& frame) -> std::optional<ostrel::Rect> {
        searched.push_back(frame);
        if (frame.find(words) == std::string::npos) return std::nullopt;
        return ostrel::Rect{0.1, 0.2, 0.3, 0.4};
    };
    const auto found = mcp::controlRects(frames, "Share", find);
    EXPECT_EQ(searched, (std::vector<std::string>{"Home", "Share it"}));
    EXPECT_EQ(found, (std::vector<ostrel::Rect>{{0.1, 0.2, 0.3, 0.4}}));
}

TEST(Presets, ListsEveryNameTheToolsTake) {
    const Value presets = mcp::listPresets();
    ASSERT_EQ(presets["motions"].size(), 40u);
    EXPECT_EQ(presets["motions"][0]["name"], ostrel::motionPresets()[0].name);
    EXPECT_EQ(presets["motions"][39]["summary"], ostrel::motionPresets()[39].summary);
    Value ids = Value::array();
    for (const auto& layout : presets["multiDeviceLayouts"]) ids.push_back(layout["id"]);
    EXPECT_EQ(ids, (Value{"angledPair", "sideBySide", "heroAndSupport", "fan", "sequence", "ecosystemDesk"}));
    EXPECT_EQ(presets["multiDeviceLayouts"][2],
              (Value{{"id", "heroAndSupport"},
                     {"title", "Hero + Support"},
                     {"help", "Primary device large in front; extra devices tucked behind to the right"}}));
    EXPECT_EQ(presets["aspects"], (Value{"16:9", "9:16", "4:5", "1:1", "appstore-886x1920", "appstore-1080x1920"}));
    EXPECT_EQ(presets["codecs"], (Value{"hevc", "h264", "prores4444"}));
    EXPECT_EQ(presets["looks"], (Value{"studio", "daylight", "dramatic", "floating", "mirror", "mockup"}));
    EXPECT_EQ(presets["captionStyles"][0], (Value{{"id", "boldPop"}, {"title", "Bold Pop"}}));
    EXPECT_EQ(presets["captionStyles"].size(), 5u);
}

TEST(Presets, LookupsByName) {
    EXPECT_EQ(mcp::motionEntryNamed(ostrel::motionPresets()[3].name)->preset, ostrel::motionPresets()[3].preset);
    EXPECT_FALSE(mcp::motionEntryNamed("Tilt-Slide-no"));
    EXPECT_EQ(mcp::deviceSizeName(ostrel::DeviceSize::pixelXl), "pixel-xl");

    // The second simulator's name is the third one's udid: the earlier entry wins.
    const std::vector<ostrel::SimulatorDevice> booted = {{"A", "One"}, {"B", "C"}, {"C", "Three"}};
    EXPECT_EQ(mcp::simulatorNamed(booted, "C")->id, "B");
    EXPECT_EQ(mcp::simulatorNamed(booted, "Three")->id, "C");
    EXPECT_FALSE(mcp::simulatorNamed(booted, "one"));

    EXPECT_EQ(mcp::roundedElement(Value{{"frame", {0.12345, 2.0}}, {"label", "OK"}}).dump(),
              R"({"center":[],"frame":[0.123,2],"label":"OK"})");
    EXPECT_EQ(mcp::shortList(Value{1, "x"}), (Value{1, "x"}));

    EXPECT_EQ(mcp::buildTag(""), std::to_string(0xcbf29ce484222325ULL % 1000000));
    EXPECT_EQ(mcp::buildTag("a"), std::to_string(0xaf63dc4c8601ec8cULL % 1000000));
    EXPECT_EQ(mcp::buildTag("/p/App.kestrune"), mcp::buildTag("/p/App.kestrune"));
    EXPECT_NE(mcp::buildTag("/p/App.kestrune"), mcp::buildTag("/q/App.kestrune"));
}

}  // namespace
