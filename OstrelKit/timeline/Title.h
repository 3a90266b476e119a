#pragma once
// A text or picture title over the video. A new title reads "Your headline".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"

namespace ostrel {

enum class TitleWeight : uint8_t { regular, medium, semibold, bold, heavy };
enum class TitleBackground : uint8_t { none, pill, box };
enum class TitleAlign : uint8_t { left, center, right };

struct Title {
    Uuid id = Uuid::random();
    std::string text = "Your headline";
    std::string font = "SF Pro";
    TitleWeight weight = TitleWeight::bold;
    float size = 0.075f;  // fraction of the frame's shorter side
    Rgb color{1, 1, 1};
    TitleBackground background = TitleBackground::none;
    Rgb backgroundColor{0.08f, 0.08f, 0.10f};
    bool stroke = false;
    Rgb strokeColor{0, 0, 0};
    bool shadow = true;
    float x = 0.5f;   // fraction of the frame width
    float y = 0.13f;  // fraction of the frame height, from the top
    LayerDepth depth = LayerDepth::front;
    double start = 0.5;
    double duration = 3.0;
    TextAnim animIn = TextAnim::rise;
    TextAnim animOut = TextAnim::fade;
    TitleAlign align = TitleAlign::center;
    bool italic = false;
    float tracking = 0;
    float lineHeight = 0.95f;
    bool gradient = false;
    Rgb color2{0.62f, 0.72f, 1.0f};
    float strokeWidth = 0.14f;
    Rgb shadowColor{0, 0, 0};
    float shadowStrength = 1.0f;
    float shadowBlur = 1.0f;
    float shadowX = 0;
    float shadowY = 0;
    float rotation = 0;
    std::optional<std::filesystem::path> image;  // present: a picture title

    // The sizes a picture title may take.
    static constexpr ClosedRange pictureSizes{0.02, 2};

    // A centred picture title fading in, its longer side 0.4 of the frame's
    // shorter side; `aspect` (width over height) is none when unreadable.
    static Title picture(const std::filesystem::path& url, std::optional<double> aspect);

    bool isPicture() const { return image.has_value(); }
    // Brings the sizes, offsets and rotation into their ranges; a value that
    // is not finite takes its default.
    void clampNumbers();
    bool operator==(const Title&) const = default;
};

// Every key optional (a missing one keeps the default); clamped after reading.
void fromJson(const json::Value& v, Title& out);
json::Value toJson(const Title& title);

}  // namespace ostrel

OSTREL_RAW_ENUM(TitleWeight, {"regular", regular}, {"medium", medium}, {"semibold", semibold},
                {"bold", bold}, {"heavy", heavy});
OSTREL_RAW_ENUM(TitleBackground, {"none", none}, {"pill", pill}, {"box", box});
OSTREL_RAW_ENUM(TitleAlign, {"left", left}, {"center", center}, {"right", right});
