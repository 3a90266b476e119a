#include "engine/frames/FrameModel.h"

#include <locale.h>
#include <wctype.h>

#include <cassert>
#include <cmath>

#include "engine/util/Num.h"
#include "engine/util/Utf8.h"

namespace engine::frames {
namespace {

using namespace std::string_view_literals;

constexpr std::array iphone_colors{"Silver"sv, "Black"sv, "Blue"sv, "Orange"sv, "Burgundy"sv, "Glacier"sv};
constexpr std::array duo_colors{"Night Sky"sv, "Star White"sv};
constexpr std::array pixel_colors{"Obsidian"sv, "Porcelain"sv, "Moonstone"sv, "Jade"sv};
constexpr std::array galaxy_colors{"Black"sv, "Cobalt Violet"sv, "Silver Shadow"sv, "White"sv};
constexpr std::array two_tone_colors{"Silver"sv, "Space Black"sv};
constexpr std::array imac_colors{"Silver"sv, "Blue"sv, "Green"sv, "Yellow"sv, "Orange"sv, "Pink"sv, "Purple"sv};
constexpr std::array studio_colors{"Silver"sv};
constexpr std::array xdr_colors{"Silver"sv, "Black"sv};
constexpr std::array watch_colors{"Jet Black"sv, "Silver"sv};
constexpr std::array ultra_colors{"Natural"sv, "Black"sv};

const std::array<FrameModelInfo, model_count> catalogue{{
    {"iphone-18-pro", "iPhone 18 Pro", "iPhone", iphone_colors, {1350, 2760, 72, 69, 1206, 2622, 188}},
    {"iphone-18-pro-max", "iPhone 18 Pro Max", "iPhone", iphone_colors, {1464, 3006, 72, 69, 1320, 2868, 188}},
    {"iphone-duo-inner", "iPhone Duo (Inner Open)", "iPhone", duo_colors, {2179, 3025, 86, 86, 2007, 2853, 160}},
    {"iphone-duo-outer", "iPhone Duo (Outer Closed)", "iPhone", duo_colors, {1574, 2162, 100, 64, 1398, 2034, 24}},
    {"pixel-10-pro", "Pixel 10 Pro", "Android", pixel_colors, {1440, 2996, 80, 70, 1280, 2856, 126}},
    {"pixel-10-pro-xl", "Pixel 10 Pro XL", "Android", pixel_colors, {1502, 3130, 79, 69, 1344, 2992, 123}},
    {"galaxy-s26-ultra", "Galaxy S26 Ultra", "Android", galaxy_colors, {1586, 3246, 73, 63, 1440, 3120, 71}},
    {"ipad-pro-11", "iPad Pro 11\"", "iPad", two_tone_colors, {1880, 2632, 106, 106, 1668, 2420, 58}},
    {"ipad-pro-13", "iPad Pro 13\"", "iPad", two_tone_colors, {2276, 2964, 106, 106, 2064, 2752, 58}},
    {"macbook-pro-14", "MacBook Pro 14\"", "Mac", two_tone_colors, {3860, 2330, 418, 78, 3024, 1964, 0}},
    {"imac-24", "iMac 24\"", "Mac", imac_colors, {4760, 4040, 140, 150, 4480, 2520, 0}},
    {"studio-display", "Studio Display", "Mac", studio_colors, {5400, 4160, 140, 140, 5120, 2880, 0}},
    {"studio-display-xdr", "Studio Display XDR", "Mac", xdr_colors, {5388, 4600, 134, 134, 5120, 2880, 0}},
    {"apple-watch", "Apple Watch", "Watch", watch_colors, {520, 800, 73, 177, 374, 446, 92}},
    {"apple-watch-ultra", "Apple Watch Ultra", "Watch", ultra_colors, {620, 940, 99, 213, 422, 514, 113}},
}};

constexpr FrameModel alias_model = 4;  // "android-phone" is the Pixel 10 Pro

uint32_t round_pixels(float v) { return num::sat_cast<uint32_t>(std::round(v)); }

// Lower-cases one code point beyond ASCII through the C library's Unicode
// tables; U+0130 is the one letter whose lower case is two code points.
void append_lower(std::string& out, char32_t c) {
    static const locale_t c_utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (c == 0x130) {
        out += "i\xCC\x87";
        return;
    }
    if (c_utf8) c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), c_utf8));
    utf8::append(out, c);
}

// Length of a well-formed UTF-8 sequence starting at s[i] and its code point;
// 0 when the bytes are not one (they are then copied unchanged).
size_t decode_utf8(std::string_view s, size_t i, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    c = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0;
    return n;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

}  // namespace

const FrameModelInfo& model_info(FrameModel model) {
    assert(model < model_count);
    return catalogue[model];
}

float layout_scale(FrameModel model) {
    const FrameDesign& d = model_info(model).design;
    return num::fmin(max_side / num::fmax(d.width, d.height), 1.0f);
}

FrameLayout layout(FrameModel model, bool landscape) {
    const FrameDesign& d = model_info(model).design;
    const float k = layout_scale(model);
    const uint32_t w = round_pixels(d.width * k);
    const uint32_t h = round_pixels(d.height * k);
    if (landscape && model_turns(model)) {
        // A quarter turn: the device's top edge becomes the left edge.
        const float wf = static_cast<float>(w);
        return {h, w, {d.y * k, wf - d.x * k - d.screen_w * k, d.screen_h * k, d.screen_w * k}, d.corner * k};
    }
    return {w, h, {d.x * k, d.y * k, d.screen_w * k, d.screen_h * k}, d.corner * k};
}

std::string color_slug(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const char b = name[i];
        if (static_cast<unsigned char>(b) < 0x80) {
            out += b == ' ' ? '-' : (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
            ++i;
            continue;
        }
        char32_t c = 0;
        const size_t n = decode_utf8(name, i, c);
        if (n == 0) {
            out += b;
            ++i;
        } else {
            append_lower(out, c);
            i += n;
        }
    }
    return out;
}

std::string model_id(FrameModel model, std::string_view color, bool landscape) {
    std::string id = "frame:";
    id += model_info(model).id;
    id += '/';
    id += color_slug(color);
    if (landscape && model_turns(model)) id += "/landscape";
    return id;
}

std::optional<ParsedFrameId> parse_model_id(std::string_view id) {
    constexpr std::string_view prefix = "frame:";
    if (id.size() <= 5 || !id.starts_with(prefix)) return std::nullopt;
    const auto parts = split(id.substr(prefix.size()), '/');

    std::optional<FrameModel> model;
    const bool alias = parts[0] == "android-phone";
    if (alias) model = alias_model;
    for (FrameModel m = 0; m < model_count && !model; ++m)
        if (catalogue[m].id == parts[0]) model = m;
    if (!model || parts.size() < 2) return std::nullopt;

    std::string_view wanted = parts[1];
    if (alias && wanted == "silver") wanted = "porcelain";
    if (alias && wanted == "black") wanted = "obsidian";
    std::optional<std::string_view> color;
    for (std::string_view c : catalogue[*model].colors) {
        if (color_slug(c) == wanted) {
            color = c;
            break;
        }
    }
    if (!color) return std::nullopt;

    if (parts.size() == 2) return ParsedFrameId{*color, *model, false};
    if (parts.size() == 3 && parts[2] == "landscape" && model_turns(*model))
        return ParsedFrameId{*color, *model, true};
    return std::nullopt;
}

std::vector<ListedFrame> listing() {
    std::vector<ListedFrame> out;
    for (FrameModel m = 0; m < model_count; ++m) {
        for (std::string_view c : catalogue[m].colors) {
            out.push_back({m, c, false});
            if (model_turns(m)) out.push_back({m, c, true});
        }
    }
    return out;
}

}  // namespace engine::frames
