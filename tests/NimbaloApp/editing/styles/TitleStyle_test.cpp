// A title's style as the clipboard carries it: taken from a title, written
// as JSON and read back, and given to another title.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "NimbaloApp/editing/styles/TitleStyle.h"

namespace nimbalo {
// Named for the file: its json alias would meet other tests' in one joined compile.
namespace title_style_test {

namespace json = ostrel::json;
using ostrel::Title;

Title styledTitle() {
    Title t;
    t.text = "Copied";
    t.font = "Avenir";
    t.weight = ostrel::TitleWeight::heavy;
    t.size = 0.1f;
    t.color = {0.2f, 0.4f, 0.6f};
    t.background = ostrel::TitleBackground::pill;
    t.stroke = true;
    t.depth = ostrel::LayerDepth::scene;
    t.animIn = ostrel::TextAnim::typewriter;
    t.animOut = ostrel::TextAnim::popWords;
    t.align = ostrel::TitleAlign::right;
    t.italic = true;
    t.tracking = 0.05f;
    t.gradient = true;
    t.shadowX = 0.3f;
    return t;
}

TEST(TitleStyle, WritesEveryFieldAndReadsItBack) {
    const TitleStyle style(styledTitle());
    const json::Value v = toJson(style);
    EXPECT_EQ(v.size(), 24u);
    for (const auto& [key, value] : v.items()) EXPECT_FALSE(value.is_null()) << key;
    EXPECT_EQ(v["animIn"], "typewriter");
    EXPECT_EQ(v["animOut"], "pop-words");
    EXPECT_EQ(v["weight"], "heavy");
    EXPECT_EQ(v["depth"], "scene");
    TitleStyle back;
    fromJson(json::Value::parse(v.dump()), back);
    EXPECT_EQ(back, style);
}

TEST(TitleStyle, LeavesOutWhatItDoesNotSet) {
    TitleStyle style(styledTitle());
    style.align.reset();
    style.shadowBlur.reset();
    const json::Value v = toJson(style);
    EXPECT_EQ(v.size(), 22u);
    EXPECT_FALSE(v.contains("align"));
    EXPECT_FALSE(v.contains("shadowBlur"));
}

TEST(TitleStyle, ARequiredKeyOrAKnownNameIsNeeded) {
    const json::Value good = toJson(TitleStyle(styledTitle()));
    for (const char* key : {"font", "weight", "size", "color", "background", "backgroundColor", "stroke",
                            "strokeColor", "shadow", "depth", "animIn", "animOut"}) {
        json::Value v = good;
        v.erase(key);
        TitleStyle s;
        EXPECT_THROW(fromJson(v, s), json::DecodeError) << key;
    }
    const std::pair<const char*, json::Value> wrong[] = {
        {"animIn", "sparkle"}, {"size", "big"}, {"italic", 1}, {"align", nullptr}, {"color2", "red"}};
    for (const auto& [key, value] : wrong) {
        json::Value v = good;
        v[key] = value;
        TitleStyle s;
        EXPECT_THROW(fromJson(v, s), json::DecodeError) << key;
    }
    json::Value extra = good;
    extra["sparkle"] = true;
    TitleStyle s;
    EXPECT_NO_THROW(fromJson(extra, s));
}

TEST(TitleStyle, ANumberThatIsNotFiniteCannotBeWritten) {
    Title t = styledTitle();
    t.tracking = std::nanf("");
    EXPECT_THROW(toJson(TitleStyle(t)), json::EncodeError);
}

TEST(TitleStyle, ApplyingKeepsTheTitlesOwnAndResetsWhatIsLeftOut) {
    Title target;
    target.text = "Mine";
    target.x = 0.1f;
    target.y = 0.9f;
    target.start = 4;
    target.duration = 1;
    target.rotation = 12;
    target.align = ostrel::TitleAlign::left;
    target.italic = true;
    target.shadowX = 0.5f;
    const Title before = target;

    TitleStyle required(styledTitle());
    required.align.reset();
    required.italic.reset();
    required.tracking.reset();
    required.lineHeight.reset();
    required.gradient.reset();
    required.color2.reset();
    required.strokeWidth.reset();
    required.shadowColor.reset();
    required.shadowStrength.reset();
    required.shadowBlur.reset();
    required.shadowX.reset();
    required.shadowY.reset();
    required.apply(target);
    EXPECT_EQ(target.id, before.id);
    EXPECT_EQ(target.text, "Mine");
    EXPECT_EQ(target.x, before.x);
    EXPECT_EQ(target.start, 4);
    EXPECT_EQ(target.rotation, 12);
    EXPECT_EQ(target.align, ostrel::TitleAlign::left);  // kept
    EXPECT_EQ(target.font, "Avenir");
    EXPECT_EQ(target.animIn, ostrel::TextAnim::typewriter);
    const Title fresh;
    EXPECT_FALSE(target.italic);
    EXPECT_EQ(target.lineHeight, fresh.lineHeight);
    EXPECT_EQ(target.color2, fresh.color2);
    EXPECT_EQ(target.strokeWidth, fresh.strokeWidth);
    EXPECT_EQ(target.shadowX, 0);

    TitleStyle big(styledTitle());
    big.size = 50;
    Title clamped;
    big.apply(clamped);
    Title expected = clamped;
    expected.clampNumbers();
    EXPECT_EQ(clamped.size, expected.size);
    EXPECT_LT(clamped.size, 50);
}

}  // namespace
}  // namespace nimbalo
