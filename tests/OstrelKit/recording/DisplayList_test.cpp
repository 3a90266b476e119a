#include <gtest/gtest.h>

#include <string>

#include "OstrelKit/recording/DisplayList.h"
#include "OstrelKit/recording/ScreenRecording.h"
#include "OstrelKit/recording/SimulatorDevice.h"

using namespace ostrel;

namespace {

// One integrated display; `light` is the JSON tail that says whether it is lit.
std::string display(int id, int w, int h, const std::string& light) {
    return R"({"displayId":)" + std::to_string(id) + R"(,"type":{"integrated":{}},"nativeSize":[)" +
           std::to_string(w) + "," + std::to_string(h) + "]" + (light.empty() ? "" : "," + light) + "}";
}
std::string list(const std::string& displays) { return R"({"result":{"displays":[)" + displays + "]}}"; }

}  // namespace

TEST(DisplayList, BacklightDecidesBeforeActive) {
    const std::string data = list(display(1, 10, 10, R"("backlightState":"off","active":true)") + "," +
                                  display(2, 10, 10, R"("active":true)") + "," + display(3, 10, 10, "") + "," +
                                  display(4, 10, 10, R"("backlightState":"on","active":false)"));
    EXPECT_EQ(DisplayList::litScreens(data), (std::set<int64_t>{2, 4}));
}

TEST(DisplayList, SkipsWhatIsNotAnOwnScreenAndRefusesBrokenLists) {
    const std::string data =
        list(display(1, 4, 5, "") + R"(,{"displayId":2,"type":{"external":{}},"nativeSize":[1,1]})" +
             R"(,{"displayId":"3","type":{"integrated":{}},"nativeSize":[1,1]})" +
             R"(,{"displayId":4,"type":{"integrated":{}},"nativeSize":[1,1,1]})" +
             R"(,{"displayId":5,"type":{"integrated":{}},"nativeSize":[1.5,1]})");
    EXPECT_EQ(DisplayList::ownScreens(data), (std::vector<DisplayList::Screen>{{1, 20, false}}));
    for (const std::string broken : {"", "not json", "[]", R"({"result":{}})", R"({"result":{"displays":{}}})"})
        EXPECT_TRUE(DisplayList::ownScreens(broken).empty()) << broken;
}

// Sizes from the driver are outside numbers: a product past 64 bits counts as
// the largest area instead of wrapping, and a negative side is no screen.
TEST(DisplayList, HugeAndNegativeSizesNeitherWrapNorCount) {
    const auto raw = [](int id, const std::string& w, const std::string& h) {
        return R"({"displayId":)" + std::to_string(id) + R"(,"type":{"integrated":{}},"nativeSize":[)" + w + "," + h +
               R"(],"active":true})";
    };
    const std::string huge = list(raw(1, "4611686018427387904", "4") + "," + raw(2, "2", "2"));
    EXPECT_EQ(DisplayList::duoScreens(huge), (DisplayList::Pair{"2", "1"}));
    const std::string widest = list(raw(1, "18446744073709551615", "18446744073709551615") + "," + raw(2, "3", "3"));
    EXPECT_EQ(DisplayList::duoScreens(widest), (DisplayList::Pair{"2", "1"}));
    const std::string negative = list(raw(1, "-3", "-4") + "," + raw(2, "2", "2") + "," + raw(3, "1", "1"));
    EXPECT_EQ(DisplayList::duoScreens(negative), (DisplayList::Pair{"3", "2"}));
}

TEST(DisplayList, FoldableScreens) {
    const std::string on = R"("backlightState":"on")";
    const std::string coverLit = list(display(7, 100, 200, "") + "," + display(3, 50, 100, on));
    EXPECT_EQ(DisplayList::duoScreen(coverLit), (DisplayList::Lit{"3", false}));
    EXPECT_EQ(DisplayList::duoScreens(coverLit), (DisplayList::Pair{"3", "7"}));
    EXPECT_EQ(DisplayList::onlyLit(coverLit), false);

    const std::string bothLit = list(display(7, 100, 200, on) + "," + display(3, 50, 100, on));
    EXPECT_EQ(DisplayList::duoScreen(bothLit), (DisplayList::Lit{"7", true}));
    EXPECT_EQ(DisplayList::onlyLit(bothLit), std::nullopt);

    const std::string dark = list(display(7, 100, 200, "") + "," + display(3, 50, 100, ""));
    EXPECT_EQ(DisplayList::duoScreen(dark), std::nullopt);

    const std::string one = list(display(7, 100, 200, on));
    EXPECT_EQ(DisplayList::duoScreen(one), std::nullopt);
    EXPECT_EQ(DisplayList::duoScreens(one), std::nullopt);
    EXPECT_EQ(DisplayList::onlyLit(one), std::nullopt);

    // Equal sizes tell no cover from inner.
    EXPECT_EQ(DisplayList::duoScreens(list(display(1, 100, 200, on) + "," + display(2, 200, 100, ""))), std::nullopt);
}

TEST(SimulatorDevice, FoldableByNameInAnyCase) {
    for (const char* name : {"Surface Duo", "DUO 2", "myduophone"}) EXPECT_TRUE((SimulatorDevice{"u", name}.isDuo()));
    for (const char* name : {"iPhone 15", "Du o", ""}) EXPECT_FALSE((SimulatorDevice{"u", name}.isDuo()));
}

TEST(Keystroke, BothKeysAreRequired) {
    const Keystroke k{1.5, "\u2318S"};
    EXPECT_EQ(json::as<Keystroke>(toJson(k)), k);
    EXPECT_THROW(json::as<Keystroke>(json::Value::parse(R"({"t":1})")), json::DecodeError);
    EXPECT_THROW(json::as<Keystroke>(json::Value::parse(R"({"keys":"a"})")), json::DecodeError);
    EXPECT_THROW(json::as<Keystroke>(json::Value::parse(R"({"t":"1","keys":"a"})")), json::DecodeError);
}

namespace {
// Holds only what every recording must answer: the rest are the defaults.
class BareRecording final : public ScreenRecording {
public:
    std::string deviceName() const override { return "x"; }
    std::filesystem::path url() const override { return "x.mov"; }
    Task<std::filesystem::path> stop() override { co_return url(); }
    void cancel() override {}
};
}  // namespace

TEST(ScreenRecording, DefaultsDeliverNothingExtra) {
    BareRecording r;
    r.triggerFoldcast(Foldcast::closed);
    EXPECT_FALSE(r.recordedTouches());
    EXPECT_TRUE(r.recordedKeys().empty());
    EXPECT_FALSE(r.outerURL());
    EXPECT_TRUE(r.recordedFolds().empty());
    EXPECT_FALSE(r.isDuo());
}
