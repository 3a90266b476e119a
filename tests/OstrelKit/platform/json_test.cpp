#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "OstrelKit/platform/Json.h"

using namespace ostrel;
using json::Value;

namespace {

std::string dumped(const Value& v) {
    auto r = json::dump(v);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().what());
    return r.ok() ? *r : std::string();
}

Value parsed(std::string_view text) {
    auto r = json::parse(text);
    EXPECT_TRUE(r.ok()) << text;
    return r.ok() ? *r : Value();
}

enum class Shade { light, darkGrey };

struct Sized {
    double size = 0;
};
void fromJson(const Value& v, Sized& out) { out.size = json::req<double>(v, "size"); }
enum class Shape { wide, tall };

}  // namespace

template <>
struct ostrel::json::Names<Shade> {
    static std::span<const NameEntry<Shade>> table() {
        static constexpr NameEntry<Shade> t[] = {{"light", Shade::light}, {"dark-grey", Shade::darkGrey}};
        return t;
    }
    static constexpr std::string_view type = "Shade";
    static constexpr bool raw = false;
};

template <>
struct ostrel::json::Names<Shape> {
    static std::span<const NameEntry<Shape>> table() {
        static constexpr NameEntry<Shape> t[] = {{"16:9", Shape::wide}, {"9:16", Shape::tall}};
        return t;
    }
    static constexpr std::string_view type = "Shape";
    static constexpr bool raw = true;
};

TEST(Json, FloatsAreWrittenInTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.075f, "0.075"}, {0.1f, "0.1"},       {1.0f, "1.0"},   {-16.0f, "-16.0"},
        {0.42f, "0.42"},   {0.93f, "0.93"},     {0.0f, "0.0"},   {3.4e38f, "3.4e+38"},
        {1e-7f, "1e-07"},  {0.84f, "0.84"},     {511.5f, "511.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dumped(json::toJson(c.value)), c.text) << c.value;
        // ... and read back as the same float.
        EXPECT_EQ(json::as<float>(parsed(c.text)), c.value) << c.text;
    }
}

TEST(Json, DoublesAreShortestAndWholeNumbersKeepAPoint) {
    EXPECT_EQ(dumped(json::toJson(0.1)), "0.1");
    EXPECT_EQ(dumped(json::toJson(6.0)), "6.0");
    EXPECT_EQ(dumped(json::toJson(1.0 / 3.0)), "0.3333333333333333");
    EXPECT_EQ(dumped(json::toJson(int64_t(4))), "4");
}

TEST(Json, KeysAreSortedAndIndented) {
    Value o = Value::object();
    json::put(o, "version", int64_t(4));
    json::put(o, "aspect", std::string("16:9"));
    json::put(o, "list", std::vector<int64_t>{});
    json::put(o, "b", std::vector<int64_t>{1, 2});
    EXPECT_EQ(dumped(o),
              "{\n  \"aspect\" : \"16:9\",\n  \"b\" : [\n    1,\n    2\n  ],\n  \"list\" : [],\n  \"version\" : 4\n}");
}

TEST(Json, NonFiniteNumbersAreRefusedNamingTheField) {
    Value o = Value::object();
    Value inner = Value::object();
    json::put(inner, "glow", std::numeric_limits<float>::quiet_NaN());
    o["style"] = inner;
    Value list = Value::array();
    list.push_back(json::toJson(1.0));
    list.push_back(json::toJson(std::numeric_limits<double>::infinity()));
    o["times"] = list;

    Value onlyStyle = Value::object();
    onlyStyle["style"] = inner;
    auto r = json::dump(onlyStyle);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().path(), "style.glow");
    EXPECT_NE(std::string(r.error().what()).find("style.glow"), std::string::npos);

    Value onlyTimes = Value::object();
    onlyTimes["times"] = list;
    auto t = json::dump(onlyTimes);
    ASSERT_FALSE(t.ok());
    EXPECT_EQ(t.error().path(), "times[1]");
}

TEST(Json, InvalidUtf8TextIsRefused) {
    Value o = Value::object();
    o["video"] = std::string("/tmp/\xff.mov");
    auto r = json::dump(o);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().path(), "video");
}

TEST(Json, TextIsEscapedAndReadBack) {
    std::string s = "a \"quoted\" \\ line\nnext\ttab \x01 é ✓ /";
    std::string text = dumped(json::toJson(s));
    EXPECT_EQ(text, "\"a \\\"quoted\\\" \\\\ line\\nnext\\ttab \\u0001 é ✓ /\"");
    EXPECT_EQ(json::as<std::string>(parsed(text)), s);
}

TEST(Json, StrictLenientAndOptionalFields) {
    Value o = parsed(R"({"a": 1.5, "n": null, "s": "x"})");
    EXPECT_EQ(json::req<double>(o, "a"), 1.5);

    try {
        (void)json::req<double>(o, "missing");
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeErrorKind::keyNotFound);
        EXPECT_EQ(e.path(), "missing");
    }
    try {
        (void)json::req<double>(o, "n");
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeErrorKind::valueNotFound);
    }

    double field = 7;
    json::opt(o, "missing", field);
    json::opt(o, "n", field);
    EXPECT_EQ(field, 7);
    json::opt(o, "a", field);
    EXPECT_EQ(field, 1.5);
    EXPECT_THROW(json::opt(o, "s", field), json::DecodeError);  // wrong type is never skipped

    EXPECT_EQ(json::maybe<double>(o, "n"), std::nullopt);
    EXPECT_EQ(json::maybe<double>(o, "missing"), std::nullopt);
    EXPECT_EQ(json::maybe<std::string>(o, "s"), "x");
}

TEST(Json, TypeAndRangeFaults) {
    struct Case {
        const char* text;
        json::DecodeErrorKind kind;
        std::function<void(const Value&)> read;
    };
    using K = json::DecodeErrorKind;
    const Case cases[] = {
        {"\"4\"", K::typeMismatch, [](const Value& v) { (void)json::as<int64_t>(v); }},
        {"1", K::typeMismatch, [](const Value& v) { (void)json::as<bool>(v); }},
        {"4.5", K::dataCorrupted, [](const Value& v) { (void)json::as<int64_t>(v); }},
        {"1e39", K::dataCorrupted, [](const Value& v) { (void)json::as<float>(v); }},
        {"-1", K::dataCorrupted, [](const Value& v) { (void)json::as<uint32_t>(v); }},
        {"65536", K::dataCorrupted, [](const Value& v) { (void)json::as<uint16_t>(v); }},
        {"\"not-a-uuid\"", K::dataCorrupted, [](const Value& v) { (void)json::as<Uuid>(v); }},
        {"[1, \"x\"]", K::typeMismatch, [](const Value& v) { (void)json::as<std::vector<double>>(v); }},
    };
    for (const auto& c : cases) {
        Value v = parsed(c.text);
        try {
            c.read(v);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text << ": " << e.what();
        }
    }
    EXPECT_EQ(json::as<int64_t>(parsed("4.0")), 4);
    EXPECT_EQ(json::as<uint16_t>(parsed("511")), 511);
}

TEST(Json, FloatOutOfRangeNamesTheField) {
    Value o = parsed(R"({"style": {"glow": 1e39}})");
    try {
        (void)json::req<float>(json::req<Value>(o, "style"), "glow");
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.path(), "glow");
        EXPECT_EQ(e.description(), "Parsed JSON number <1e+39> does not fit in Float.");
    }
}

TEST(Json, ErrorPathsFollowNestedListsAndKeys) {
    Value o = parsed(R"({"titles": [{"size": 1}, {"size": "big"}]})");
    try {
        (void)json::req<std::vector<Sized>>(o, "titles");
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.path(), "titles[1].size");
        EXPECT_EQ(std::string(e.what()), "titles[1].size: Expected to decode Double but found a string instead.");
    }
}

TEST(Json, UuidsAreWrittenUpperCaseAndReadInEitherCase) {
    auto u = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(u);
    EXPECT_EQ(dumped(json::toJson(*u)), "\"E621E1F8-C36C-495A-93FC-0C247A3E6E5F\"");
    EXPECT_EQ(json::as<Uuid>(parsed("\"E621E1F8-C36C-495A-93FC-0C247A3E6E5F\"")), *u);
    EXPECT_FALSE(Uuid::parse("E621E1F8C36C-495A-93FC-0C247A3E6E5F0"));
    EXPECT_FALSE(Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5G"));
    EXPECT_NE(Uuid::random(), Uuid::random());
    EXPECT_EQ(Uuid::random().string()[14], '4');
}

TEST(Json, NamedEnumsUseTheirTableAndRefuseUnknownNames) {
    EXPECT_EQ(dumped(json::toJson(Shade::darkGrey)), "\"dark-grey\"");
    EXPECT_EQ(json::as<Shade>(parsed("\"dark-grey\"")), Shade::darkGrey);
    EXPECT_EQ(json::lookup<Shade>("darkGrey"), std::nullopt);
    struct Case {
        const char* text;
        std::string description;
    };
    const Case engine[] = {
        {"\"Dark-grey\"", "unknown value Dark-grey"},
        {"\" light\"", "unknown value  light"},
        {"\"\"", "unknown value "},
    };
    for (const auto& c : engine) {
        try {
            (void)json::as<Shade>(parsed(c.text));
            ADD_FAILURE() << c.text;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.kind(), json::DecodeErrorKind::dataCorrupted);
            EXPECT_EQ(e.description(), c.description);
        }
    }
    try {
        (void)json::as<Shape>(parsed("\"landscape\""));
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.description(), "Cannot initialize Shape from invalid String value landscape");
    }
    EXPECT_THROW((void)json::as<Shade>(parsed("3")), json::DecodeError);
}

TEST(Json, ParseRefusesDamagedText) {
    for (const char* text : {"", "{", "[1,]", "1e400", "{\"a\":1} x"}) {
        auto r = json::parse(text);
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_EQ(r.error().description(), "The given data was not valid JSON.");
    }
}
