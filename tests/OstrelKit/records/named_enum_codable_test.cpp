#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <vector>

#include "OstrelKit/records/NamedEnumCodable.h"

using namespace ostrel;
using json::Value;

namespace named_enum_codable_test {
namespace {

template <class E>
struct Row {
    const char* name;
    E value;
};

Value parsedCodable(std::string_view text) {
    auto r = json::parse(text);
    EXPECT_TRUE(r.ok()) << text;
    return r.ok() ? *r : Value();
}

std::string dumped(const Value& v) {
    auto r = json::dump(v);
    EXPECT_TRUE(r.ok());
    return r.ok() ? *r : std::string();
}

// The names table equals `expected` entry by entry, covers `caseCount` cases
// once each, and every case survives a write and a read.
template <class E>
void checkTable(const std::vector<Row<E>>& expected, size_t caseCount) {
    auto table = names<E>();
    ASSERT_EQ(table.size(), expected.size());
    std::set<std::underlying_type_t<E>> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table[i].name, expected[i].name) << "entry " << i;
        EXPECT_EQ(table[i].value, expected[i].value) << expected[i].name;
        seen.insert(std::underlying_type_t<E>(expected[i].value));

        std::string text = dumped(json::write(expected[i].value));
        EXPECT_EQ(text, "\"" + std::string(expected[i].name) + "\"");
        EXPECT_EQ(json::as<E>(parsedCodable(text)), expected[i].value) << text;
        EXPECT_EQ(named<E>(expected[i].name), expected[i].value);
    }
    EXPECT_EQ(seen.size(), caseCount);
    EXPECT_EQ(*seen.rbegin() + 1u, caseCount);
}

template <class E>
std::string readFailure(std::string_view text) {
    try {
        (void)json::as<E>(parsedCodable(text));
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeErrorKind::dataCorrupted) << text;
        return e.description();
    }
    return "accepted";
}

}  // namespace

TEST(NamedEnumCodable, MotionPresetTable) {
    using enum MotionPreset;
    checkTable<MotionPreset>(
        {{"tilt-slide", tiltSlide},         {"float", float_},
         {"parallax-tilt", parallaxTilt},   {"zoom-to-area", zoomToArea},
         {"spin-reveal", spinReveal},       {"slide-in", slideIn},
         {"static", static_},               {"orbit-glide", orbitGlide},
         {"orbit-high", orbitHigh},         {"orbit-low", orbitLow},
         {"rise-up", riseUp},               {"flip-forward", flipForward},
         {"flip-back", flipBack},           {"turn-around", turnAround},
         {"turn-from-side", turnFromSide},  {"drop-in", dropIn},
         {"lift-up", liftUp},               {"push-top", pushTop},
         {"push-center", pushCenter},       {"push-bottom", pushBottom},
         {"drift-across", driftAcross},     {"hover-in", hoverIn},
         {"sweep-up", sweepUp},             {"twist-in", twistIn},
         {"tilt-pop", tiltPop},             {"front-on", frontOn},
         {"showcase", showcase},            {"flat-glide", flatGlide},
         {"lean-in", leanIn},               {"dangle", dangle},
         {"hoist-down", hoistDown},         {"edge-reveal", edgeReveal},
         {"roll-up", rollUp},               {"rise-from-afar", riseFromAfar},
         {"tip-up", tipUp},                 {"turn-and-sink", turnAndSink},
         {"grand-entrance", grandEntrance}, {"rise-and-grow", riseAndGrow},
         {"double-flip", doubleFlip},       {"zoom-look-around", zoomLookAround}},
        40);
}

TEST(NamedEnumCodable, TextAnimTable) {
    using enum TextAnim;
    checkTable<TextAnim>(
        {{"none", none},           {"fade", fade},           {"rise", rise},
         {"descend", descend},     {"pop", pop},             {"slide", slide},
         {"focus", focus},         {"zoom", zoom},           {"settle", settle},
         {"squeeze", squeeze},     {"drift", drift},         {"swing", swing},
         {"streak", streak},       {"reveal", reveal},       {"typewriter", typewriter},
         {"cascade", cascade},     {"dissolve", dissolve},   {"ascend", ascend},
         {"wave", wave},           {"tracking", tracking},   {"gather", gather},
         {"words", words},         {"pop-words", popWords},  {"stack", stack},
         {"fade-lines", fadeLines}, {"slide-lines", slideLines}, {"drop-lines", dropLines},
         {"weave", weave},         {"slide-right", slideRight}, {"bounce", bounce},
         {"punch", punch},         {"pulse", pulse},         {"wobble", wobble},
         {"flip", flip},           {"tumble", tumble},       {"twirl", twirl},
         {"shuffle", shuffle},     {"scatter", scatter},     {"rain", rain},
         {"orbit", orbit},         {"swoop", swoop}},
        41);
}

TEST(NamedEnumCodable, SmallEngineEnumTables) {
    {
        using enum LayerDepth;
        checkTable<LayerDepth>({{"front", front}, {"back", back}, {"scene", scene}}, 3);
    }
    {
        using enum CameraMoveKind;
        checkTable<CameraMoveKind>({{"zoom", zoomToArea}, {"orbit", orbit}, {"push-in", pushIn},
                                    {"pull-back", pullBack}, {"sweep", sweep}, {"custom", keyframes}},
                                   6);
    }
    {
        using enum TransitionKind;
        checkTable<TransitionKind>(
            {{"slide", slide}, {"flip", flip}, {"tumble", tumble}, {"drop", drop}, {"push", push}}, 5);
    }
    {
        using enum BackgroundPattern;
        checkTable<BackgroundPattern>({{"none", none}, {"dots", dots}, {"grid", grid}, {"lines", lines},
                                       {"checks", checks}, {"diagonal", diagonal}, {"waves", waves}},
                                      7);
    }
    {
        using enum BackgroundMotion;
        checkTable<BackgroundMotion>({{"none", none}, {"aurora", aurora}, {"sweep", sweep}, {"orbs", orbs},
                                      {"silk", silk}, {"flow", flow}, {"rays", rays}, {"horizon", horizon}},
                                     8);
    }
    {
        using enum GradientKind;
        checkTable<GradientKind>({{"linear", linear}, {"radial", radial}, {"mesh", mesh}}, 3);
    }
    {
        using enum BackgroundBlend;
        checkTable<BackgroundBlend>({{"none", none}, {"multiply", multiply}, {"screen", screen},
                                     {"overlay", overlay}, {"soft-light", softLight}, {"color", color}},
                                    6);
    }
    {
        using enum Studio;
        checkTable<Studio>({{"soft", soft}, {"strips", strips}, {"ring", ring}, {"rim", rim},
                            {"bright", bright}, {"halo", halo}},
                           6);
    }
}

TEST(NamedEnumCodable, DeviceAndStageTables) {
    {
        using enum DeviceColor;
        checkTable<DeviceColor>({{"silver", silver}, {"black", black}, {"glacier", glacier},
                                 {"burgundy", burgundy}, {"blue", blue}, {"orange", orange},
                                 {"obsidian", obsidian}, {"porcelain", porcelain},
                                 {"moonstone", moonstone}, {"jade", jade},
                                 {"cobalt-violet", cobaltViolet}, {"silver-shadow", silverShadow},
                                 {"white", white}},
                                13);
    }
    {
        using enum DeviceSize;
        checkTable<DeviceSize>({{"pro", pro}, {"pro-max", proMax}, {"android", android},
                                {"pixel-xl", pixelXl}, {"galaxy", galaxy}, {"laptop", laptop},
                                {"duo", duo}, {"watch", watch}, {"watch-ultra", watchUltra},
                                {"monitor", monitor}, {"monitor-xdr", monitorXdr}},
                               11);
    }
    {
        using enum Stage;
        checkTable<Stage>({{"none", none}, {"concrete", concrete}, {"walnut", walnut}, {"oak", oak},
                           {"obsidian", obsidian}, {"loft", loft}, {"midnight", midnight}},
                          7);
    }
    {
        using enum StageMood;
        checkTable<StageMood>(
            {{"auto", auto_}, {"daylight", daylight}, {"golden-hour", goldenHour}, {"night", night}}, 4);
    }
    {
        using enum Foldcast;
        checkTable<Foldcast>({{"open", open}, {"book", book}, {"closed", closed}, {"tabletop", tabletop},
                              {"tent", tent}, {"open-portrait", openPortrait}, {"handheld", handheld}},
                             7);
    }
}

TEST(NamedEnumCodable, UnknownNamesFailWithTheTextAsRead) {
    EXPECT_EQ(readFailure<CameraMoveKind>("\"zoom-to-area\""), "unknown value zoom-to-area");
    EXPECT_EQ(readFailure<CameraMoveKind>("\"keyframes\""), "unknown value keyframes");
    EXPECT_EQ(readFailure<BackgroundBlend>("\"Soft-Light\""), "unknown value Soft-Light");
    EXPECT_EQ(readFailure<BackgroundBlend>("\" soft-light\""), "unknown value  soft-light");
    EXPECT_EQ(readFailure<MotionPreset>("\"tiltSlide\""), "unknown value tiltSlide");
    EXPECT_EQ(readFailure<StageMood>("\"goldenHour\""), "unknown value goldenHour");
    EXPECT_EQ(json::as<BackgroundBlend>(parsedCodable("\"soft-light\"")), BackgroundBlend::softLight);
    EXPECT_EQ(json::as<MotionPreset>(parsedCodable("\"zoom-to-area\"")), MotionPreset::zoomToArea);
    // A value that is not a string is the reader's own type mismatch.
    try {
        (void)json::as<DeviceSize>(parsedCodable("0"));
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeErrorKind::typeMismatch);
    }
}

TEST(NamedEnumCodable, NamedLooksUpExactNamesOnly) {
    EXPECT_EQ(named<DeviceSize>("pixel-xl"), DeviceSize::pixelXl);
    EXPECT_EQ(named<DeviceSize>("pixelXl"), std::nullopt);
    EXPECT_EQ(named<MotionPreset>("front-on"), MotionPreset::frontOn);
    EXPECT_EQ(named<MotionPreset>("Front-On"), std::nullopt);
    EXPECT_EQ(named<CameraMoveKind>("custom"), CameraMoveKind::keyframes);
}

TEST(NamedEnumCodable, UnknownEnumValueInsideARecordCarriesItsPath) {
    Value o = parsedCodable(R"({"style": {"bgBlend": "Soft-Light"}})");
    try {
        (void)json::req<BackgroundBlend>(json::req<Value>(o, "style"), "bgBlend");
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(std::string(e.what()), "bgBlend: unknown value Soft-Light");
    }
}

TEST(NamedEnumCodable, KeyedRecordsWriteEveryKey) {
    EXPECT_EQ(dumped(json::write(Rgb{0.04f, 0.52f, 1.0f})),
              "{\n  \"b\" : 1.0,\n  \"g\" : 0.52,\n  \"r\" : 0.04\n}");
    TouchTrack track{{{0.5f, 0.25f, 0.75f}, {0.6f, 0.3f, 0.7f}}};
    Value v = json::write(track);
    EXPECT_EQ(json::as<TouchTrack>(v), track);
    EXPECT_EQ(v["points"][0], parsedCodable(R"({"t": 0.5, "x": 0.25, "y": 0.75})"));
}

TEST(NamedEnumCodable, KeyedRecordsRequireEveryKey) {
    struct Case {
        const char* text;
        bool ok;
        json::DecodeErrorKind kind;
        const char* path;
    };
    using K = json::DecodeErrorKind;
    const Case rgb[] = {
        {R"({"r": 1, "g": 0.5, "b": 0})", true, K::keyNotFound, ""},
        {R"({"r": 1, "g": 0.5, "b": 0, "a": 1})", true, K::keyNotFound, ""},  // extra key dropped
        {R"({"r": 1, "g": 0.5})", false, K::keyNotFound, "b"},
        {R"({"r": 1, "g": null, "b": 0})", false, K::valueNotFound, "g"},
        {R"({"r": "1", "g": 0.5, "b": 0})", false, K::typeMismatch, "r"},
        {R"([1, 0.5, 0])", false, K::typeMismatch, ""},
    };
    for (const auto& c : rgb) {
        try {
            Rgb got = json::as<Rgb>(parsedCodable(c.text));
            EXPECT_TRUE(c.ok) << c.text;
            EXPECT_EQ(got, (Rgb{1, 0.5f, 0})) << c.text;
        } catch (const json::DecodeError& e) {
            EXPECT_FALSE(c.ok) << c.text << ": " << e.what();
            EXPECT_EQ(e.kind(), c.kind) << c.text;
            EXPECT_EQ(e.path(), c.path) << c.text;
        }
    }
    EXPECT_EQ(json::as<TouchTrack>(parsedCodable(R"({"points": []})")), TouchTrack{});
    const char* badTracks[] = {
        R"({})",
        R"({"points": 3})",
        R"({"points": [{"t": 0, "x": 0}]})",
        R"({"points": [{"t": "0", "x": 0, "y": 0}]})",
    };
    for (const char* text : badTracks) EXPECT_THROW((void)json::as<TouchTrack>(parsedCodable(text)), json::DecodeError) << text;
    try {
        (void)json::as<TouchTrack>(parsedCodable(R"({"points": [{"t": 0, "x": 0, "y": 0}, {"t": 1, "x": 0}]})"));
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.path(), "points[1].y");
    }
}

}  // namespace named_enum_codable_test
