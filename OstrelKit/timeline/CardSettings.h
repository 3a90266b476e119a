#pragma once
// The intro and outro cards of a video: their words, looks and lengths, what
// each card shows, and the device shot staged under the outro card.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TitleMeasure.h"

namespace ostrel {

enum class CardKind : uint8_t { intro, outro };
enum class CardLayout : uint8_t { logoTop, logoLeft, logoRight, textOnly };
enum class CardStyle : uint8_t { title, features, stat, endCard };
enum class CardBackground : uint8_t { colours, scene, product };

std::string_view title(CardKind kind);      // "Intro Card", "Outro Card"
std::string_view title(CardLayout layout);  // "Logo Above" ...
std::string_view name(CardStyle style);     // "Title", "Feature List" ...
std::string_view name(CardBackground background);  // "Colours", "Scene", "The App"

// A stat value as typed ("2,500+"): the text around the number, the number,
// and how it was written, so a counting number can be written the same way.
struct StatCount {
    std::string prefix;
    std::optional<double> value;
    int decimals = 0;
    bool grouped = false;
    std::string suffix;

    static StatCount read(std::string_view text);
    // The count at `progress` (held to 0...1): the number rounded half to
    // even to its decimals, grouped by three with "," when it was typed so.
    std::string text(double progress) const;
    // The texts at `count` even steps from 0 to the value, repeats dropped.
    std::vector<std::string> frames(int count) const;
    bool operator==(const StatCount&) const = default;
};

// The vertical extent of the device body in the frame, fractions from the top.
struct BodyExtent {
    float top = 0;
    float height = 0;
    bool operator==(const BodyExtent&) const = default;
};

// The vertical pan that lowers the device under the outro card.
struct ProductDrop {
    float tall = 0.34f;
    float wide = 0.30f;
};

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

    // The card lengths and text scales offered; stored values are not held to them.
    static constexpr ClosedRange lengths{1.5, 6.0};
    static constexpr ClosedRange textScales{0.7, 1.6};
    static constexpr ProductDrop productDrop{};

    struct Words {
        std::string name;  // the headline
        std::string line;  // the line under it
        bool operator==(const Words&) const = default;
    };

    bool isOn(CardKind kind) const { return kind == CardKind::intro ? intro : outro; }
    double length(CardKind kind) const { return kind == CardKind::intro ? duration : outroDuration; }
    CardStyle style(CardKind kind) const { return kind == CardKind::intro ? introStyle : outroStyle; }
    // `outroName` unless blank, else `name`.
    std::string outroHeadline() const;
    Words words(CardKind kind) const;
    // The feature lines trimmed, blank ones left out.
    std::vector<std::string> featureLines() const;
    // Switched on and with something to show in its style.
    bool shows(CardKind kind) const;
    // Drawn over the rendered scene (the main device hidden meanwhile).
    bool onScene(CardKind kind) const;
    // The title of an end card's line, sized for the frame (pixels); in a tall
    // frame a line wider than 0.85 of it is wrapped onto two lines.
    Title endLine(CardKind kind, Size frame, const TitleMeasure& measure) const;
    // The body's extent from one time's 16 outline numbers; none when too
    // short, not finite or flatter than 0.01.
    static std::optional<BodyExtent> bodyExtent(std::span<const float> outline);

    // The timing of a video of `content` seconds with the cards that show.
    CardTiming timing(double content) const;
    // Seconds the device's motion waits while the intro card is up.
    float motionDelay() const;

    // ---- the device shot under an outro card over the app itself
    // The top edge of the device body with a shot applied, or none.
    using TopMeasure = std::function<std::optional<float>(const CameraShot&)>;
    // Extra drop in a tall frame for an end card's end line.
    float endLineDrop(const TitleMeasure& measure) const;
    // Where the dropped device's top stands and how far it moves per unit of pan.
    std::optional<BodyExtent> productStanding(const CardTiming& timing, bool tall, float deviceSide,
                                              const TopMeasure& top, const TitleMeasure& measure) const;
    // The shot, its start in content seconds (the caller adds the lead); with a
    // measurement it drops the device until its top clears the card's words.
    std::optional<CameraShot> productEnding(const CardTiming& timing, bool tall, float deviceSide,
                                            std::optional<BodyExtent> device, std::optional<Size> frame,
                                            const TitleMeasure& measure) const;

    bool operator==(const CardSettings&) const = default;

private:
    bool productGate(const CardTiming& timing, bool tall, float deviceSide) const;
    float baseDrop(bool tall, const TitleMeasure& measure) const;
};

// "intro", "outro", "name", "tagline" and "duration" are required; `colors`
// is stored as the two keys "top" and "bottom".
void fromJson(const json::Value& v, CardSettings& out);
json::Value toJson(const CardSettings& cards);

}  // namespace ostrel

OSTREL_RAW_ENUM(CardKind, {"intro", intro}, {"outro", outro});

OSTREL_RAW_ENUM(CardLayout, {"logoTop", logoTop}, {"logoLeft", logoLeft}, {"logoRight", logoRight},
                {"textOnly", textOnly});
OSTREL_RAW_ENUM(CardStyle, {"title", title}, {"features", features}, {"stat", stat}, {"endCard", endCard});
OSTREL_RAW_ENUM(CardBackground, {"colours", colours}, {"scene", scene}, {"product", product});
