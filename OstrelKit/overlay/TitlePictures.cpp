#include "OstrelKit/overlay/TitlePictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <list>
#include <mutex>
#include <unordered_map>

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/PictureScaling.h"

namespace ostrel::TitlePictures {

namespace {

constexpr int kLargestCanvas = 16384;
constexpr size_t kDrawnBytes = 402653184;  // 384 MiB of drawn pictures

std::string shortest(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

std::string shortest(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Aspects by file version; never evicted (a few bytes each).
struct Shapes {
    std::mutex lock;
    std::unordered_map<std::string, double> aspects;
};
Shapes& shapes() {
    static Shapes s;
    return s;
}

// Drawn pictures by drawing key, least recently used dropped past the budget.
struct DrawnCache {
    struct Entry {
        std::string key;
        Drawn drawn;
    };
    std::mutex lock;
    std::list<Entry> entries;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    size_t bytes = 0;

    std::optional<Drawn> find(const std::string& key) {
        std::lock_guard guard(lock);
        const auto it = index.find(key);
        if (it == index.end()) return std::nullopt;
        entries.splice(entries.begin(), entries, it->second);
        return it->second->drawn;
    }
    void store(const std::string& key, const Drawn& d) {
        std::lock_guard guard(lock);
        if (const auto it = index.find(key); it != index.end()) {
            bytes -= it->second->drawn.data->size();
            entries.erase(it->second);
            index.erase(it);
        }
        entries.push_front({key, d});
        index[key] = entries.begin();
        bytes += d.data->size();
        while (bytes > kDrawnBytes && entries.size() > 1) {
            bytes -= entries.back().drawn.data->size();
            index.erase(entries.back().key);
            entries.pop_back();
        }
    }
};
DrawnCache& drawnCache() {
    static DrawnCache c;
    return c;
}

// Coverage (0 to 1) of a pixel by a rounded rectangle, 4 x 4 samples.
float roundedCoverage(int px, int py, double x0, double y0, double w, double h, double r) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const double x = px + (sx + 0.5) / 4, y = py + (sy + 0.5) / 4;
            if (x < x0 || x > x0 + w || y < y0 || y > y0 + h) continue;
            const double cx = std::clamp(x, x0 + r, x0 + w - r), cy = std::clamp(y, y0 + r, y0 + h - r);
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) ++inside;
        }
    return float(inside) / 16;
}

// One pass of a box blur of radius r along rows (stride 1) or columns.
void boxPass(std::vector<float>& v, int w, int h, int r, bool rows) {
    if (r <= 0) return;
    const int n = rows ? w : h, lines = rows ? h : w;
    std::vector<float> line(static_cast<size_t>(n)), prefix(static_cast<size_t>(n) + 1);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float& { return rows ? v[size_t(l) * w + i] : v[size_t(i) * w + l]; };
        for (int i = 0; i < n; ++i) prefix[size_t(i) + 1] = prefix[size_t(i)] + at(i);
        for (int i = 0; i < n; ++i) {
            const int a = std::max(i - r, 0), b = std::min(i + r + 1, n);
            line[size_t(i)] = (prefix[size_t(b)] - prefix[size_t(a)]) / float(2 * r + 1);
        }
        for (int i = 0; i < n; ++i) at(i) = line[size_t(i)];
    }
}

// A Gaussian blur of standard deviation sigma, as three box blurs.
void blur(std::vector<float>& v, int w, int h, double sigma) {
    if (!(sigma > 0.3)) return;
    const int r = std::max(1, int(std::lround(std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    for (int i = 0; i < 3; ++i) {
        boxPass(v, w, h, r, true);
        boxPass(v, w, h, r, false);
    }
}

}  // namespace

const std::vector<std::string>& pictureTypes() {
    static const std::vector<std::string> types = {"png", "jpeg", "heic", "heif", "tiff", "gif", "webp", "bmp"};
    return types;
}

std::string version(const std::filesystem::path& file) {
    double seconds = 0;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) seconds = double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9;
    return file.string() + "|" + shortest(seconds);
}

bool hasClearCorners(const VideoFrame& picture) {
    auto small = scaled(picture, 16, 16);
    if (!small) return false;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}})
        if (small->row(y)[size_t(x) * 4 + 3] < 200) return true;
    return false;
}

std::optional<double> pictureAspect(const std::filesystem::path& file) {
    const std::string key = version(file);
    {
        std::lock_guard guard(shapes().lock);
        if (const auto it = shapes().aspects.find(key); it != shapes().aspects.end()) return it->second;
    }
    auto picture = MediaInput::loadImage(file);
    if (!picture || (*picture)->width() <= 0 || (*picture)->height() <= 0) return std::nullopt;
    const double aspect = double((*picture)->width()) / double((*picture)->height());
    std::lock_guard guard(shapes().lock);
    shapes().aspects[key] = aspect;
    return aspect;
}

std::optional<Drawn> picturePixels(const Title& title, const std::filesystem::path& file, double frameWidth,
                                   double frameHeight) {
    if (!(frameWidth > 0 && frameHeight > 0)) return std::nullopt;
    const auto aspectFound = pictureAspect(file);
    if (!aspectFound || !std::isfinite(*aspectFound) || !(*aspectFound > 0)) return std::nullopt;
    const double aspect = *aspectFound;

    const double a = std::min(frameWidth, frameHeight) * double(title.size);
    double v = std::min(a, 6553.6);
    if (aspect >= 1) v = std::min(v, 8192 / aspect);
    v = std::max(v, 2.0);
    if (!std::isfinite(v)) return std::nullopt;
    const double pw = std::max(v * aspect, 2.0);

    double br = 0, dx = 0, dy = 0;
    if (title.shadow) {
        br = v * 0.035 * double(title.shadowBlur);
        dx = v * 0.25 * double(title.shadowX);
        dy = -v * (0.25 * double(title.shadowY) + 0.015);
    }
    const double m = title.shadow ? std::ceil(2 * br + std::max(std::fabs(dx), std::fabs(dy))) + 2 : 2;
    const double cw = std::ceil(pw + 2 * m), ch = std::ceil(v + 2 * m);
    if (!(cw >= 1 && cw <= kLargestCanvas && ch >= 1 && ch <= kLargestCanvas)) return std::nullopt;
    const int W = int(cw), H = int(ch);
    const float size = float(a * H / v / frameHeight);

    const Rgb& sc = title.shadowColor;
    const std::string key = version(file) + "|" + std::to_string(W) + "x" + std::to_string(H) + "|" +
                            (title.shadow ? "true" : "false") + "|" + shortest(title.shadowBlur) + "|" +
                            shortest(title.shadowStrength) + "|" + shortest(title.shadowX) + "|" +
                            shortest(title.shadowY) + "|" + shortest(sc.r) + "," + shortest(sc.g) + "," +
                            shortest(sc.b);
    if (auto cached = drawnCache().find(key)) {
        cached->size = size;
        return cached;
    }

    auto picture = MediaInput::loadImage(file);
    if (!picture) return std::nullopt;
    const bool rounded = std::fabs(aspect - 1) < 0.08 && !hasClearCorners(**picture);
    const int iw = std::max(1, int(std::lround(pw))), ih = std::max(1, int(std::lround(v)));
    auto fitted = scaled(**picture, iw, ih);
    if (!fitted) return std::nullopt;

    // The picture's rectangle, anchored at the bottom-left margin.
    const int x0 = int(m), y0 = H - int(m) - ih;
    const size_t count = size_t(W) * size_t(H);
    auto bytes = std::make_shared<std::vector<uint8_t>>(count * 4, uint8_t(0));  // premultiplied RGBA
    std::vector<float> shadow;  // alpha of what casts the shadow, moved by its offset
    const int ox = int(std::lround(dx)), oy = int(std::lround(-dy));  // y grows downwards here
    if (title.shadow) shadow.assign(count, 0.0f);
    const double radius = v * 0.225;
    const auto byte = [](float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool inPicture = x >= x0 && x < x0 + iw && y >= y0 && y < y0 + ih;
            float pa = 0, pr = 0, pg = 0, pb = 0;
            if (inPicture) {
                const uint8_t* px = fitted->row(y - y0) + size_t(x - x0) * 4;
                pa = px[3] / 255.0f;
                pr = px[2] / 255.0f * pa, pg = px[1] / 255.0f * pa, pb = px[0] / 255.0f * pa;
            }
            float cast = pa;
            if (rounded) {
                // A white card under the picture, both clipped to the rounded rectangle.
                const float cover = roundedCoverage(x, y, x0, y0, iw, ih, radius);
                const float under = cover * (1 - pa);
                pr = pr * cover + under, pg = pg * cover + under, pb = pb * cover + under;
                pa = cover;
                cast = cover;
            }
            uint8_t* out = bytes->data() + (size_t(y) * W + x) * 4;
            out[0] = byte(pr), out[1] = byte(pg), out[2] = byte(pb), out[3] = byte(pa);
            const int sx = x + ox, sy = y + oy;
            if (title.shadow && cast > 0 && sx >= 0 && sx < W && sy >= 0 && sy < H) shadow[size_t(sy) * W + sx] = cast;
        }
    if (title.shadow) {
        // Blurred, tinted and laid under the picture.
        blur(shadow, W, H, br / 2);
        const float alpha = std::min(title.shadowStrength * 0.4f, 1.0f);
        const float tint[3] = {sc.r, sc.g, sc.b};
        for (size_t i = 0; i < count; ++i) {
            uint8_t* out = bytes->data() + i * 4;
            const float sa = shadow[i] * alpha, keep = 1 - out[3] / 255.0f;
            if (sa <= 0 || keep <= 0) continue;
            for (int c = 0; c < 3; ++c) out[c] = byte(out[c] / 255.0f + tint[c] * sa * keep);
            out[3] = byte(out[3] / 255.0f + sa * keep);
        }
    }
    Drawn drawn{std::move(bytes), W, H, size};
    drawnCache().store(key, drawn);
    return drawn;
}

}  // namespace ostrel::TitlePictures
