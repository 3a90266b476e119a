#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foldcast/AccessibilityReport.h"
#include "foldcast/fake/FakeAccessibility.h"
#include "foldcast/fake/FakeClock.h"

using namespace foldcast;
using nlohmann::json;

namespace {

AxText plain(std::string text) { return {.kind = AxText::Kind::plain, .text = std::move(text)}; }

AxElement element(Rect frame, std::string label = "") {
    AxElement e{.frame = frame};
    if (!label.empty()) e.label = plain(std::move(label));
    return e;
}

// An app of 390 x 844 points at (0, 20).
AxApplication app(std::vector<AxElement> elements) {
    return {.bundleId = plain("com.example.notes"), .frame = {0, 20, 390, 844}, .elements = std::move(elements)};
}

struct Reader {
    fake::FakeLog log;
    fake::FakeClock clock{log};
    fake::FakeAccessibility runtime{log};
    std::ostringstream diagnostics;
    AccessibilityReport report{runtime, clock, diagnostics, false};
};

}  // namespace

TEST(ReportJson, ElementsWithTheirKeysAndFractionsOfTheApp) {
    AxElement button = element({39, 104.4, 117, 42.2}, "Save");
    button.value = {.kind = AxText::Kind::attributed, .text = "on"};
    button.identifier = plain("save-button");
    button.traits = 1ull << 63 | 1;
    AxElement bare = element({0, 20, 390, 844});
    bare.label = plain("");
    bare.value = {.kind = AxText::Kind::other, .text = ""};
    bare.identifier = {.kind = AxText::Kind::attributed, .text = "not-an-id"};

    const auto text = reportJson(app({button, bare}));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\n'), std::string::npos);
    const json report = json::parse(*text);
    EXPECT_EQ(report, json::parse(R"({
        "app": "com.example.notes", "width": 390, "height": 844, "below": 0,
        "elements": [
            {"label": "Save", "value": "on", "id": "save-button", "traits": 9223372036854775809,
             "frame": [0.1, 0.1, 0.3, 0.05]},
            {"traits": 0, "frame": [0, 0, 1, 1]}
        ]})"));
}

TEST(ReportJson, FramesRoundToFourPlacesHalfAwayFromZero) {
    // App 1000 x 1000 at the origin: x 123.456 -> 0.123456 -> 0.1235; -0.00005 -> -0.0001.
    AxApplication a{.frame = {0, 0, 1000, 1000}};
    a.elements = {element({123.456, -0.05, 0.04, 1000.06})};
    const json report = json::parse(*reportJson(a));
    const json frame = report["elements"][0]["frame"];
    EXPECT_EQ(frame[0].get<double>(), 0.1235);
    EXPECT_EQ(frame[1].get<double>(), -0.0001);
    EXPECT_EQ(frame[2].get<double>(), 0.0);
    EXPECT_EQ(frame[3].get<double>(), 1.0001);
    EXPECT_EQ(report["app"], "") << "no text bundle identifier";
}

TEST(ReportJson, ElementsOutsideTheAppAreLeftOutAndCountedOnlyBelow) {
    const std::vector<AxElement> elements{
        element({10, 800, 100, 200}, "half out"),  // y + height past the bottom: listed
        element({10, 864, 100, 40}, "below"),      // top at the bottom edge
        element({10, 863.5, 100, 0.4}, "barely"),  // inside the app, so listed
        element({10, 900, 100, 40}, "far below"),
        element({10, -100, 100, 40}, "above"),
        element({-200, 100, 100, 40}, "left"),
        element({390, 100, 100, 40}, "right edge"),
        element({10, 100, 0, 40}, "no width"),
    };
    const json report = json::parse(*reportJson(app(elements)));
    ASSERT_EQ(report["elements"].size(), 2u);
    EXPECT_EQ(report["elements"][0]["label"], "half out");
    EXPECT_GT(report["elements"][0]["frame"][1].get<double>() + report["elements"][0]["frame"][3].get<double>(), 1);
    EXPECT_EQ(report["elements"][1]["label"], "barely");
    EXPECT_EQ(report["below"], 2);
}

TEST(ReportJson, WithinAPointOfTheBottomCountsAsBelow) {
    AxApplication a{.frame = {0, 0, 100, 100}};
    a.elements = {element({200, 99, 10, 10}), element({200, 98.9, 10, 10})};  // both off to the side
    EXPECT_EQ(json::parse(*reportJson(a))["below"], 1);
}

TEST(ReportJson, NothingForATinyAppOrNumbersJsonCantHold) {
    for (Rect frame : {Rect{0, 0, 0.5, 100}, Rect{0, 0, 100, 0.99}, Rect{0, 0, NAN, 100}}) {
        EXPECT_FALSE(reportJson(AxApplication{.frame = frame}));
    }
    EXPECT_FALSE(reportJson(app({element({0, 20, INFINITY, 10})})));
    EXPECT_TRUE(reportJson(AxApplication{.frame = {0, 0, 1, 1}}));
}

TEST(ReportJson, EscapesTextForJson) {
    const auto text = reportJson(app({element({0, 20, 10, 10}, "say \"hi\"\\\n\t\x01 caf\xC3\xA9")}));
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("say \"hi\"\\\n\t\u0001 caf)"), std::string::npos) << *text;
    EXPECT_EQ(json::parse(*text)["elements"][0]["label"], "say \"hi\"\\\n\t\x01 caf\xC3\xA9");
}

TEST(AccessibilityReport, SwitchesAccessibilityOnOnceAndWaitsForTheTree) {
    Reader r;
    r.runtime.enabled = false;
    r.runtime.app = app({});
    ASSERT_TRUE(r.report.tree());
    EXPECT_EQ(r.log.lines(), (std::vector<std::string>{"ax application 1", "ax automation 1", "wait 800000"}));
    r.log.clear();
    ASSERT_TRUE(r.report.tree());
    EXPECT_TRUE(r.log.lines().empty());
    EXPECT_EQ(r.runtime.loads(), 1);
    EXPECT_EQ(r.diagnostics.str(), "");
}

TEST(AccessibilityReport, NoSwitchingWhenOnOrWhenItCantTell) {
    for (std::optional<bool> state : {std::optional<bool>(true), std::optional<bool>()}) {
        Reader r;
        r.runtime.enabled = state;
        r.runtime.app = app({});
        ASSERT_TRUE(r.report.tree());
        EXPECT_TRUE(r.log.lines().empty());
    }
}

TEST(AccessibilityReport, FailedLoadsAreTriedAgain) {
    Reader r;
    r.runtime.failingLoads = 2;
    r.runtime.enabled = false;
    r.runtime.app = app({});
    EXPECT_FALSE(r.report.tree());
    EXPECT_FALSE(r.report.tree());
    EXPECT_TRUE(r.log.lines().empty()) << "nothing is switched on before the runtime loads";
    EXPECT_TRUE(r.report.tree());
    EXPECT_EQ(r.runtime.loads(), 3);
    r.report.tree();
    EXPECT_EQ(r.runtime.loads(), 3);
}

TEST(AccessibilityReport, NothingWithoutAFrontApp) {
    Reader r;
    EXPECT_FALSE(r.report.tree());
    r.runtime.app = app({});
    EXPECT_TRUE(r.report.tree()) << "every call reads the tree afresh";
}

TEST(AccessibilityReport, DebugWritesOneLineOnTheFirstReport) {
    fake::FakeLog log;
    fake::FakeClock clock{log};
    fake::FakeAccessibility runtime{log};
    runtime.enabled = false;
    std::ostringstream diagnostics;
    AccessibilityReport report(runtime, clock, diagnostics, true);
    report.tree();
    report.tree();
    EXPECT_EQ(diagnostics.str(), "ax 0xa000 app 0xa010 automation 0xa020 on 0\n");

    fake::FakeAccessibility noLibrary{log};
    noLibrary.settingsLibrary = false;
    std::ostringstream second;
    AccessibilityReport(noLibrary, clock, second, true).tree();
    EXPECT_EQ(second.str(), "ax 0x0 app 0x0 automation 0x0 on -1\n");
}
