// The brand kit and card keys of a style request: the kit saved at once
// even when the request is then refused, the branding queued only on an
// unlocked titles row, and the cards edited key by key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/StyleBrandCards.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "OwnTempFolder.h"
#include "StyleRun.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo {
namespace style_brand_cards_test {

namespace fs = std::filesystem;
using nlohmann::json;

// A window whose brand kit is kept in a library of the test's own.
struct BrandRig {
    fixtures::MediaFolder root;
    test::ModelRig rig;
    Defaults defaults{root / "settings.json"};
    AppWide app{defaults, PresetLibrary{}};
    fakes::FixedTitleMeasure measure;
    int saves = 0;
    BrandRig() {
        BrandKitEdits& brand = rig.f().brand;
        brand.ports.app = &app;
        brand.ports.presetsFile = [this] { return root / "lib" / "Presets.json"; };
        brand.ports.save = [this](const PresetLibrary&) {
            ++saves;
            return std::optional<std::string>();
        };
        brand.ports.measure = &measure;
    }
    fs::path picture(const std::string& name) {
        std::ofstream(root / name) << "picture bytes";
        return root / name;
    }
    ostrel::BrandKit kit() { return rig.f().brand.kit(); }
};

// Reads and runs the card keys alone.
std::string cardsRun(test::ModelRig& rig, const json& args, std::optional<fs::path> logo = std::nullopt) {
    return test::readAndRun(rig, [&](StyleChanges& out) { StyleBrandCards::readCards(args, logo, out); });
}

TEST(StyleBrandCards, SavingTheKitStaysWhenNothingElseChanges) {
    BrandRig b;
    const test::Untouched before(b.rig.m());
    const test::StyleOutcome out = test::setStyleOn(b.rig, {{"save_brand", true}, {"brand_name", "Nimbus"}});
    EXPECT_EQ(out.refusal, test::kStyleSayWhat);
    EXPECT_EQ(b.kit().name, "Nimbus");
    EXPECT_EQ(b.saves, 1);
    EXPECT_TRUE(test::Untouched(b.rig.m()) == before);

    // A new logo is kept as a copy beside the presets; the same one stays.
    const fs::path logo = b.picture("icon.png");
    test::setStyleOn(b.rig, {{"save_brand", true}, {"brand_logo", logo.string()}});
    const auto kept = b.kit().logo;
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->parent_path(), b.root / "lib" / "Brand");
    test::setStyleOn(b.rig, {{"save_brand", true}, {"brand_logo", kept->string()}, {"brand_font", "Inter"}});
    EXPECT_EQ(b.kit().logo, kept);
}

TEST(StyleBrandCards, BrandRefusalsLeaveTheProjectAlone) {
    const std::string empty =
        "NOTHING_TO_DO There's no brand kit yet: give brand_name, brand_logo, brand_color, brand_accent or "
        "brand_font (save_brand keeps them).";
    const struct {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"apply_brand", true}}, empty},
        {{{"apply_brand", true}, {"brand_logo", ""}}, empty},
        {{{"apply_brand", true}, {"brand_logo", "/nowhere/icon.png"}}, "NOT_FOUND No logo at /nowhere/icon.png."},
        {{{"apply_brand", true}, {"brand_color", "teal"}}, "BAD_REQUEST A colour is #RRGGBB, not “teal”."},
        {{{"apply_brand", true}, {"brand_name", "Nimbus"}},
         "LOCKED The Titles row is locked on the timeline; the user has to unlock it first."},
        // Without either switch the brand keys are not read at all.
        {{{"apply_brand", "yes"}, {"brand_color", "teal"}}, test::kStyleSayWhat},
    };
    for (const auto& c : cases) {
        BrandRig b;
        b.rig.m().setLockedLanes({ostrel::TrackLane::titles});
        const test::Untouched before(b.rig.m());
        EXPECT_EQ(test::setStyleOn(b.rig, c.args).refusal, c.refusal) << c.args.dump();
        EXPECT_TRUE(test::Untouched(b.rig.m()) == before);
        EXPECT_EQ(b.saves, 0);
    }
    // Saved first, then refused for the locked row: the kit stays saved.
    BrandRig b;
    b.rig.m().setLockedLanes({ostrel::TrackLane::titles});
    EXPECT_EQ(test::setStyleOn(b.rig, {{"apply_brand", true}, {"save_brand", true}, {"brand_name", "Nimbus"}})
                  .refusal.substr(0, 6),
              "LOCKED");
    EXPECT_EQ(b.kit().name, "Nimbus");
}

TEST(StyleBrandCards, ApplyingTheKitBrandsTheProjectInOneStep) {
    BrandRig b;
    const int64_t index = b.rig.m().historyIndex();
    const test::StyleOutcome out =
        test::setStyleOn(b.rig, {{"apply_brand", true}, {"brand_color", "#FF0000"}, {"background", "solid"}});
    ASSERT_TRUE(out.reply) << out.refusal;
    EXPECT_EQ(b.rig.m().historyIndex(), index + 1);
    EXPECT_EQ(b.rig.m().autoSteps().back().name, "Claude: Style Change");
    // Applied, not saved; the kit's colours then win over the mode's.
    EXPECT_EQ(b.saves, 0);
    EXPECT_EQ(b.rig.m().color1(), (ModelColor{1, 0, 0, 1}));
}

TEST(StyleBrandCards, CardKeysEditTheCardsOneByOne) {
    struct Case {
        json args;
        std::function<bool(const ostrel::CardSettings&)> stored;
    } cases[] = {
        {{{"card_name", "Nimbus"}}, [](const auto& c) { return c.name == "Nimbus" && c.intro && c.outro; }},
        {{{"card_name", "Nimbus"}, {"intro", false}}, [](const auto& c) { return !c.intro && !c.outro; }},
        {{{"card_name", ""}}, [](const auto& c) { return c.name.empty() && !c.intro && !c.outro; }},
        {{{"features", json::array({"a", "b", "c", "d", "e", "f"})}},
         [](const auto& c) { return c.features == std::vector<std::string>{"a", "b", "c", "d"}; }},
        {{{"features", json::array({"a", 2})}}, [](const auto& c) { return c.features.empty(); }},
        {{{"intro_style", "End_Card"}, {"outro_style", "endCard"}},
         [](const auto& c) {
             return c.introStyle == ostrel::CardStyle::title && c.outroStyle == ostrel::CardStyle::endCard;
         }},
        {{{"intro_length", 10}, {"outro_length", "1"}, {"card_text_size", 0.2}},
         [](const auto& c) { return c.duration == 6 && c.outroDuration == 1.5 && c.textScale == 0.7f; }},
        {{{"card_background", "product"}, {"url", "nimbus.app"}, {"stat_value", "4.9"}},
         [](const auto& c) {
             return c.background == ostrel::CardBackground::product && c.url == "nimbus.app" && c.statValue == "4.9";
         }},
        // Present with another type: the step is made, nothing changes.
        {{{"tagline", 5}}, [](const auto& c) { return c == ostrel::CardSettings(); }},
    };
    for (const Case& c : cases) {
        test::ModelRig rig;
        rig.m().setCards(ostrel::CardSettings());
        EXPECT_EQ(cardsRun(rig, c.args), "Intro & Outro") << c.args.dump();
        EXPECT_TRUE(c.stored(rig.m().cards())) << c.args.dump();
    }
    test::ModelRig rig;
    EXPECT_EQ(cardsRun(rig, {{"brand_name", "x"}}), "");
    EXPECT_EQ(cardsRun(rig, {{"logo", ""}}, fs::path("/kept/logo.png")), "Intro & Outro");
    EXPECT_EQ(rig.m().cards().logo, fs::path("/kept/logo.png"));
}

TEST(StyleBrandCards, ANamedPictureWinsOverTheRecordingsLogo) {
    test::OwnTempFolder temp;
    BrandRig b;
    const fs::path logo = b.picture("icon.png");
    const test::StyleOutcome out =
        test::setStyleOn(b.rig, {{"logo", logo.string()}, {"logo_from_recording", json::array({1, 0, 0, 1, 1})}});
    ASSERT_TRUE(out.reply) << out.refusal;
    EXPECT_EQ(b.rig.m().cards().logo, logo);
    EXPECT_TRUE(b.rig.preview->framesAsked.empty());
    EXPECT_FALSE(fs::exists(temp.logos()));

    EXPECT_EQ(test::setStyleOn(b.rig, {{"logo", "/nowhere/icon.png"}}).refusal,
              "NOT_FOUND No picture at /nowhere/icon.png.");
    // Without a picture of the recording, the cut's refusal is the request's.
    EXPECT_EQ(test::setStyleOn(b.rig, {{"logo_from_recording", json::array({2, 0, 0, 1, 1})}}).refusal,
              "FAILED Trevanta couldn't read the recording at 2.0 s.");
}

TEST(StyleBrandCards, ALogoCutFromTheRecordingIsNamedInTheReply) {
    test::OwnTempFolder temp;
    BrandRig b;
    auto frame = ostrel::VideoFrame::make(64, 64);
    for (int y = 0; y < 64; ++y) std::fill_n(frame->row(y), 4 * 64, uint8_t(200));
    b.rig.preview->frames = [frame](const std::vector<double>& times) {
        return std::vector<ostrel::PreviewPicture>(times.size(), frame);
    };
    const test::StyleOutcome out =
        test::setStyleOn(b.rig, {{"intro", true}, {"logo_from_recording", json::array({1, 0.25, 0.25, 0.5, 0.5})}});
    ASSERT_TRUE(out.reply) << out.refusal;
    const std::optional<fs::path> written = b.rig.m().cards().logo;
    ASSERT_TRUE(written);
    EXPECT_TRUE(fs::is_regular_file(*written));
    EXPECT_EQ(written->parent_path(), temp.logos());
    EXPECT_EQ((*out.reply)["logo"], written->string());
    EXPECT_EQ((*out.reply)["made"], json::array({"The cards' logo, cut out of the recording and rounded like an app "
                                                 "icon, as a PNG at " +
                                                 written->string() + "."}));
    // A picture the agent named was made by nobody: named, not announced.
    const fs::path logo = b.picture("icon.png");
    const test::StyleOutcome named = test::setStyleOn(b.rig, {{"logo", logo.string()}});
    ASSERT_TRUE(named.reply) << named.refusal;
    EXPECT_EQ((*named.reply)["logo"], logo.string());
    EXPECT_FALSE(named.reply->contains("made"));
}

}  // namespace style_brand_cards_test
}  // namespace nimbalo
