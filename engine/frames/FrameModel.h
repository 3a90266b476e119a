#pragma once
// The catalogue of built-in device frames: fifteen models the engine draws
// itself, their colours, frame ids ("frame:<model>/<colour-slug>[/landscape]")
// and the picture layout (size, screen hole, screen corner) of each.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::frames {

// Index of a built-in model, 0 to model_count - 1, in catalogue order.
using FrameModel = uint32_t;
inline constexpr FrameModel model_count = 15;

// A frame picture's longer side never exceeds this many pixels.
inline constexpr float max_side = 3072.0f;

// Design values of a model, in design units (one unit = one pixel of the
// unscaled picture).
struct FrameDesign {
    float width = 0, height = 0;                    // W, H
    float x = 0, y = 0, screen_w = 0, screen_h = 0;  // screen X, Y, SW, SH
    float corner = 0;                                // C
    bool operator==(const FrameDesign&) const = default;
};

struct FrameModelInfo {
    std::string_view id;        // "iphone-18-pro"
    std::string_view device;    // "iPhone 18 Pro"
    std::string_view category;  // "iPhone", "Android", "iPad", "Mac", "Watch"
    std::span<const std::string_view> colors;  // display names; the first is the default
    FrameDesign design;
};

const FrameModelInfo& model_info(FrameModel model);

// Only phones and tablets (indexes below 9) have a landscape layout.
constexpr bool model_turns(FrameModel model) { return model < 9; }

struct FrameLayout {
    uint32_t width = 0, height = 0;     // picture size in pixels
    std::array<float, 4> screen{};      // hole x, y, width, height in pixels (y down)
    float corner = 0;                   // screen corner radius in pixels
    bool operator==(const FrameLayout&) const = default;
};

// Pixels per design unit: the longer side brought down to max_side, never enlarged.
float layout_scale(FrameModel model);

// The landscape flag is ignored for models that do not turn.
FrameLayout layout(FrameModel model, bool landscape);

// Lower-cased name with every space replaced by "-" ("Space Black" -> "space-black").
std::string color_slug(std::string_view name);

// "frame:" + model id + "/" + slug of the colour name, plus "/landscape" for
// the landscape layout of a model that turns.
std::string model_id(FrameModel model, std::string_view color, bool landscape);

struct ParsedFrameId {
    std::string_view color;  // the catalogue's display name
    FrameModel model = 0;
    bool landscape = false;
    bool operator==(const ParsedFrameId&) const = default;
};

// None for every text that is not a valid built-in frame id. Also accepts the
// legacy model "android-phone" (the Pixel 10 Pro, with "silver" and "black"
// read as Porcelain and Obsidian).
std::optional<ParsedFrameId> parse_model_id(std::string_view id);

// One entry of the built-in frame list: every model in index order, every
// colour in list order, the portrait entry followed at once by the landscape
// entry for a model that turns (80 entries).
struct ListedFrame {
    FrameModel model = 0;
    std::string_view color;
    bool landscape = false;
    bool operator==(const ListedFrame&) const = default;
};
std::vector<ListedFrame> listing();

}  // namespace engine::frames
