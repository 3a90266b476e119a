// The crop, private text and taps rules of the video page's foot: the
// toggles' thresholds and start values, the found kinds, the tap texts,
// when the taps group shows, and Remove All Taps.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/ClipPrivacyAndTapsRules.h"

namespace nimbalo {
namespace {

using PrivacyRules = ClipPrivacyAndTapsRules;
using ostrel::TouchSet;
using ostrel::TouchSource;

TouchSet taps(size_t n, TouchSource source) {
    TouchSet t;
    for (size_t i = 0; i < n; ++i) t.tracks.push_back(TouchSet::tap(double(i), 0.5f, 0.5f));
    t.source = source;
    return t;
}

TEST(ClipCrop, TogglesReadTheirEdgeAndWriteFixedValues) {
    test::ModelRig r;
    PrivacyRules rules(r.f());
    r.m().updateCrop([](ostrel::CropSettings& c) { c.top = 0.059f; });
    EXPECT_TRUE(rules.hideStatusBar().get());
    r.m().updateCrop([](ostrel::CropSettings& c) { c.top = 0.058f; });
    EXPECT_FALSE(rules.hideStatusBar().get());
    rules.hideStatusBar().set(true);
    EXPECT_EQ(r.m().crop().top, 0.06f);
    EXPECT_EQ(r.preview->crop.top, 0.06f);

    rules.edge(PrivacyRules::Edge::bottom).set(0.03f);
    EXPECT_TRUE(rules.hideHomeIndicator().get());
    rules.hideHomeIndicator().set(false);
    EXPECT_EQ(r.m().crop().bottom, 0);
    rules.edge(PrivacyRules::Edge::left).set(0.25f);
    EXPECT_EQ(r.m().crop(), (ostrel::CropSettings{0.06f, 0, 0.25f, 0}));
    EXPECT_EQ(r.preview->crop, r.m().crop());
}

TEST(ClipPrivacy, FoundKindsLeaveOutDrawnAreasAndSortByLabel) {
    EXPECT_EQ(PrivacyRules::foundKinds({"Area", "Email", "Email", "Card"}),
              (std::vector<FoundKind>{{"Card", 1}, {"Email", 2}}));
    EXPECT_TRUE(PrivacyRules::foundKinds({"Area", "Area"}).empty());
    test::ModelRig r;
    PrivacyRules rules(r.f());
    EXPECT_EQ(rules.privacyLine(), PrivacyRules::kPrivacyIntro);
    r.f().scans.setPrivacyStatus("Blurred 2 places");
    EXPECT_EQ(rules.privacyLine(), "Blurred 2 places");
    r.f().scans.setScanningPrivacy(true);
    EXPECT_EQ(rules.privacyLine(), "");
}

TEST(ClipTaps, SourceTexts) {
    EXPECT_EQ(PrivacyRules::sourceText(taps(3, TouchSource::none)), "No taps");
    EXPECT_EQ(PrivacyRules::sourceText(taps(1, TouchSource::detected)), "1 tap found");
    EXPECT_EQ(PrivacyRules::sourceText(taps(2, TouchSource::imported)), "2 taps imported");
    EXPECT_EQ(PrivacyRules::sourceText(taps(0, TouchSource::manual)), "0 taps added");
}

TEST(ClipTaps, LinesFollowDetectionAndTheGroupFollowsStillsWithoutTaps) {
    test::ModelRig r;
    PrivacyRules rules(r.f());
    r.f().scans.setTapStatus("Found in 2 s");
    EXPECT_EQ(rules.statusLine(), std::nullopt);  // no taps yet
    r.m().setTouches(taps(2, TouchSource::detected));
    EXPECT_EQ(rules.statusLine(), "Found in 2 s");
    EXPECT_EQ(rules.icon(), "hand.tap.fill");
    r.f().scans.setDetectingTaps(true);
    EXPECT_EQ(rules.firstLine(), "Looking for taps\u2026");
    EXPECT_EQ(rules.statusLine(), std::nullopt);

    EXPECT_TRUE(rules.showsTaps());
    EXPECT_TRUE(rules.offersFind());
    r.preview->still = true;
    EXPECT_TRUE(rules.showsTaps());  // imported taps on a still
    EXPECT_FALSE(rules.offersFind());
    r.m().setTouches({});
    EXPECT_FALSE(rules.showsTaps());
}

TEST(ClipTaps, RemoveAllKeepsThePointerClearsPausesAsOneStep) {
    test::ModelRig r;
    PrivacyRules rules(r.f());
    TouchSet set = taps(3, TouchSource::detected);
    set.indicatorRadius = 0.04f;
    set.pointer = ostrel::PointerPath{};
    r.m().setTouches(set);
    r.f().timing.setPauses(std::vector<ostrel::Pause>{});
    r.settle();
    const auto steps = r.m().history().size();

    rules.removeAllTaps();
    r.settle();
    EXPECT_EQ(r.m().touches(), TouchSet::pointerOnly(set.pointer));
    EXPECT_EQ(r.f().timing.pauses(), std::nullopt);
    EXPECT_EQ(rules.firstLine(), "No taps");
    EXPECT_EQ(rules.icon(), "hand.tap");
    EXPECT_FALSE(rules.canRemoveTaps());
    EXPECT_TRUE(rules.showsEffects());  // the pointer path stays
    EXPECT_EQ(r.m().history().size(), steps + 1);
    r.m().undo();
    EXPECT_EQ(r.m().touches(), set);
}

}  // namespace
}  // namespace nimbalo
