#include "OstrelKit/rendering/BackgroundResolver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "OstrelBindings/RenderSettings.h"
#include "OstrelKit/media/JoinedFrameSource.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/PictureScaling.h"

namespace ostrel {

namespace {
constexpr int kPaletteEdge = 96;
constexpr int kAccentEdge = 128;
constexpr int kBackgroundEdge = 3840;
constexpr int kThumbnailEdge = 192;
}  // namespace

std::string backgroundName(const BackgroundChoice& choice) {
    static constexpr std::array<const char*, 7> kNames = {"gradient", "solid", "image", "video",
                                                          "auto", "blur", "transparent"};
    return kNames[choice.value.index()];
}

std::optional<std::filesystem::path> backgroundVideoFile(const BackgroundChoice& choice) {
    if (const auto* v = std::get_if<BackgroundChoice::Video>(&choice.value)) return v->file;
    return std::nullopt;
}

RgbaPixels rgbaPixels(const VideoFrame& picture, int maxEdge) {
    RgbaPixels out;
    if (picture.width() <= 0 || picture.height() <= 0) return out;
    const double scale = std::min(double(maxEdge) / std::max(picture.width(), picture.height()), 1.0);
    const int w = std::max(int(scale * picture.width()), 1);
    const int h = std::max(int(scale * picture.height()), 1);
    std::shared_ptr<const VideoFrame> sized;
    const VideoFrame* source = &picture;
    if (w != picture.width() || h != picture.height()) {
        sized = scaled(picture, w, h);
        if (!sized) return out;
        source = sized.get();
    }
    out.width = w;
    out.height = h;
    out.bytes.resize(size_t(w) * size_t(h) * 4);
    uint8_t* dst = out.bytes.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = source->row(y);
        for (int x = 0; x < w; ++x, src += 4, dst += 4) {
            // BGRA with straight alpha in, RGBA premultiplied out.
            const unsigned a = src[3];
            dst[0] = uint8_t((src[2] * a + 127) / 255);
            dst[1] = uint8_t((src[1] * a + 127) / 255);
            dst[2] = uint8_t((src[0] * a + 127) / 255);
            dst[3] = uint8_t(a);
        }
    }
    return out;
}

std::pair<Rgb, Rgb> paletteColors(const VideoFrame& picture) {
    const RgbaPixels pixels = rgbaPixels(picture, kPaletteEdge);
    const std::vector<Rgb> colours = autoBackgroundColors(pixels.bytes);
    if (colours.size() < 2) return {};
    return {colours[0], colours[1]};
}

std::optional<Rgb> accentColor(const VideoFrame& picture) {
    const RgbaPixels pixels = rgbaPixels(picture, kAccentEdge);
    const auto& bytes = pixels.bytes;
    if (bytes.size() < 4) return std::nullopt;
    struct Bin {
        float weight = 0, r = 0, g = 0, b = 0;
    };
    std::array<Bin, 24> bins{};
    int64_t n = 0;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const float a = float(bytes[i + 3]) / 255;
        if (!(a > 0.5f)) continue;
        ++n;
        const float r = float(bytes[i]) / 255 / a, g = float(bytes[i + 1]) / 255 / a, b = float(bytes[i + 2]) / 255 / a;
        const float max = std::max({r, g, b});
        if (!(max > 0.45f)) continue;
        const float delta = max - std::min({r, g, b});
        if (!(delta > 0.3f)) continue;
        const float saturation = delta / max;
        if (!(saturation > 0.45f)) continue;
        float hue = (max == r ? (g - b) / delta : max == g ? (b - r) / delta + 2 : (r - g) / delta + 4) / 6;
        hue = std::fmod(hue, 1.0f);
        if (hue < 0) hue += 1;
        const int bin = std::min(int(hue * 24), 23);
        const float weight = max * saturation;
        bins[size_t(bin)].weight += weight;
        bins[size_t(bin)].r += r * weight;
        bins[size_t(bin)].g += g * weight;
        bins[size_t(bin)].b += b * weight;
    }
    if (n == 0) return std::nullopt;
    size_t peak = 0;
    for (size_t i = 1; i < bins.size(); ++i)
        if (bins[i].weight > bins[peak].weight) peak = i;
    Bin sum;
    for (const size_t i : {(peak + 23) % 24, peak, (peak + 1) % 24}) {
        sum.weight += bins[i].weight;
        sum.r += bins[i].r;
        sum.g += bins[i].g;
        sum.b += bins[i].b;
    }
    if (!(sum.weight > float(n) * 0.003f)) return std::nullopt;
    return Rgb{std::min(sum.r / sum.weight, 1.0f), std::min(sum.g / sum.weight, 1.0f),
               std::min(sum.b / sum.weight, 1.0f)};
}

std::optional<Rgb> rgbFromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    // Like an unsigned integer parser: one leading "+" is allowed.
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    uint32_t v = 0;
    for (const char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return std::nullopt;
        v = v * 16 + uint32_t(d);
    }
    return Rgb{float((v >> 16) & 0xff) / 255, float((v >> 8) & 0xff) / 255, float(v & 0xff) / 255};
}

namespace BackgroundResolver {

Result<ResolvedBackground, BackgroundError> resolve(const BackgroundChoice& choice, const VideoFrame& poster) {
    using K = BackgroundKind;
    const auto fromPoster = [&](K kind) {
        const auto [top, bottom] = paletteColors(poster);
        return ResolvedBackground{std::move(kind), top, bottom};
    };
    return std::visit(
        [&](const auto& c) -> Result<ResolvedBackground, BackgroundError> {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, BackgroundChoice::Gradient>) {
                return ResolvedBackground{K::gradient(), c.top, c.bottom};
            } else if constexpr (std::is_same_v<C, BackgroundChoice::Solid>) {
                const Rgb s = c.color;
                return ResolvedBackground{K::solid(), s, Rgb{s.r * 0.3f, s.g * 0.3f, s.b * 0.3f}};
            } else if constexpr (std::is_same_v<C, BackgroundChoice::Image>) {
                auto picture = MediaInput::loadImage(c.file);
                if (!picture) return fail(BackgroundError{c.file});
                RgbaPixels px = rgbaPixels(**picture, kBackgroundEdge);
                if (px.bytes.empty()) return fail(BackgroundError{c.file});
                const auto [top, bottom] = paletteColors(**picture);
                return ResolvedBackground{K::image(std::move(px.bytes), uint32_t(px.width), uint32_t(px.height)),
                                          top, bottom};
            } else if constexpr (std::is_same_v<C, BackgroundChoice::Video>) {
                return fromPoster(K::video());
            } else if constexpr (std::is_same_v<C, BackgroundChoice::Auto>) {
                return fromPoster(K::gradient());
            } else if constexpr (std::is_same_v<C, BackgroundChoice::BlurredVideo>) {
                return fromPoster(K::blurredVideo());
            } else {
                return fromPoster(K::transparent());
            }
        },
        choice.value);
}

Result<std::shared_ptr<const VideoFrame>, ExportError> thumbnail(const JoinedAsset& asset, double duration) {
    JoinedFrameSource source(asset);
    auto frame = source.frameAt(std::min(duration * 0.3, 1.0));
    if (!frame) return fail(frame.error());
    const uint32_t turns = asset.videoInfo().quarterTurns;
    return scaledToFit(turnedCounterclockwise(std::move(*frame), (4 - turns % 4) % 4), kThumbnailEdge,
                       kThumbnailEdge);
}

}  // namespace BackgroundResolver

}  // namespace ostrel
