#pragma once
// A title's style as the style clipboard carries it: the look of a title
// without its text, place or timing. The first twelve fields are always
// set; the rest are optional in the copied data, and a title takes a fresh
// title's value for any the style leaves out.
#include <optional>
#include <string>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

struct TitleStyle {
    std::string font;
    ostrel::TitleWeight weight = ostrel::TitleWeight::bold;
    float size = 0;
    ostrel::Rgb color;
    ostrel::TitleBackground background = ostrel::TitleBackground::none;
    ostrel::Rgb backgroundColor;
    bool stroke = false;
    ostrel::Rgb strokeColor;
    bool shadow = false;
    ostrel::LayerDepth depth = ostrel::LayerDepth::front;
    ostrel::TextAnim animIn = ostrel::TextAnim::none;
    ostrel::TextAnim animOut = ostrel::TextAnim::none;
    std::optional<ostrel::TitleAlign> align;
    std::optional<bool> italic;
    std::optional<float> tracking;
    std::optional<float> lineHeight;
    std::optional<bool> gradient;
    std::optional<ostrel::Rgb> color2;
    std::optional<float> strokeWidth;
    std::optional<ostrel::Rgb> shadowColor;
    std::optional<float> shadowStrength;
    std::optional<float> shadowBlur;
    std::optional<float> shadowX;
    std::optional<float> shadowY;

    TitleStyle() = default;
    // Every field taken from the title, the optional ones included.
    explicit TitleStyle(const ostrel::Title& title);

    // Writes the style into `title`; its id, text, place, timing, rotation
    // and picture stay.
    void apply(ostrel::Title& title) const;

    bool operator==(const TitleStyle&) const = default;
};

// Strict on the twelve required keys and on every value's kind; unknown keys
// are ignored. Throws json::DecodeError.
void fromJson(const ostrel::json::Value& v, TitleStyle& out);
// Optional fields without a value are left out. Throws json::EncodeError
// when a number is not finite.
ostrel::json::Value toJson(const TitleStyle& style);

}  // namespace nimbalo
