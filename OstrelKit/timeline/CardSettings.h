#pragma once
// The intro and outro cards of a video, and the card timing that adds them to
// the content length.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/project/InterfaceTypes.h"
#include "OstrelKit/project/RawEnum.h"

namespace ostrel {

enum class CardLayout : uint8_t { logoTop, logoLeft, logoRight, textOnly };
enum class CardStyle : uint8_t { title, features, stat, endCard };
enum class CardBackground : uint8_t { colours, scene, product };

struct CardColors {
    Rgb top;
    Rgb bottom;
    bool operator==(const CardColors&) const = default;
};

struct CardSettings {
    bool intro = false;
    bool outro = false;
    std::string name;
    std::string tagline;
    std::string outroName;
    std::string outroTagline;
    std::optional<std::filesystem::path> logo;
    double duration = 2.5;
    double outroDuration = 3.0;
    std::optional<CardColors> colors;
    CardLayout layout = CardLayout::logoTop;
    TextAnim textAnim = TextAnim::rise;
    TextAnim logoAnim = TextAnim::pop;
    CardStyle introStyle = CardStyle::title;
    CardStyle outroStyle = CardStyle::title;
    CardBackground background = CardBackground::colours;
    std::vector<std::string> features;
    std::string statValue;
    std::string statLabel;
    std::string url;
    std::string outroLine;
    std::string font = "SF Pro";
    float textScale = 1.0f;

    bool operator==(const CardSettings&) const = default;
};

// "intro", "outro", "name", "tagline" and "duration" are required; `colors`
// is stored as the two keys "top" and "bottom".
void fromJson(const json::Value& v, CardSettings& out);
json::Value toJson(const CardSettings& cards);

// The content length and the two card lengths, in seconds.
struct CardTiming {
    double content = 0;
    double intro = 0;
    double outro = 0;
    bool operator==(const CardTiming&) const = default;
};

}  // namespace ostrel

OSTREL_RAW_ENUM(CardLayout, {"logoTop", logoTop}, {"logoLeft", logoLeft}, {"logoRight", logoRight},
                {"textOnly", textOnly});
OSTREL_RAW_ENUM(CardStyle, {"title", title}, {"features", features}, {"stat", stat}, {"endCard", endCard});
OSTREL_RAW_ENUM(CardBackground, {"colours", colours}, {"scene", scene}, {"product", product});
