#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <span>

#include "OstrelBindings/BuiltinFrame.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelKit/frames/BezelIndex.h"
#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/media/PictureDecoder.h"
#include "OstrelKit/media/PictureScaling.h"

namespace ostrel::Bezels {

namespace fs = std::filesystem;

namespace {

constexpr int kLongestRegistered = 3072;
// The diagonal gap between a box corner and an arc of radius r is r (1 - 1/sqrt 2).
constexpr double kCornerGap = 0.29289321881345254;

uint8_t alphaAt(const VideoFrame& picture, int x, int y) { return picture.row(y)[size_t(x) * 4 + 3]; }

}  // namespace

std::optional<ScreenHole> screenHole(const VideoFrame& picture) {
    const int w = picture.width();
    const int h = picture.height();
    if (w < 9 || h < 9) return std::nullopt;
    const auto opaque = [&](int x, int y) { return alphaAt(picture, x, y) >= 128; };
    const int cx = w / 2;
    const int cy = h / 2;
    if (opaque(cx, cy)) return std::nullopt;

    std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);
    std::vector<size_t> stack;
    const size_t start = size_t(cy) * size_t(w) + size_t(cx);
    mask[start] = 1;
    stack.push_back(start);
    int minX = cx, maxX = cx, minY = cy, maxY = cy;
    while (!stack.empty()) {
        const size_t index = stack.back();
        stack.pop_back();
        const int x = int(index % size_t(w));
        const int y = int(index / size_t(w));
        if (x == 0 || x == w - 1 || y == 0 || y == h - 1) return std::nullopt;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        const auto visit = [&](size_t n, int nx, int ny) {
            if (!mask[n] && !opaque(nx, ny)) {
                mask[n] = 1;
                stack.push_back(n);
            }
        };
        visit(index - 1, x - 1, y);
        visit(index + 1, x + 1, y);
        visit(index - size_t(w), x, y - 1);
        visit(index + size_t(w), x, y + 1);
    }
    const int rw = maxX - minX + 1;
    const int rh = maxY - minY + 1;
    if (!(rw > w / 8 && rh > h / 8)) return std::nullopt;

    const int t = std::min(rw, rh) / 2;
    const auto walk = [&](int x, int y, int dx, int dy) {
        int j = 0;
        while (j < t && !mask[size_t(y + j * dy) * size_t(w) + size_t(x + j * dx)]) ++j;
        return j;
    };
    const int u = std::min({t, walk(minX, minY, 1, 1), walk(maxX, minY, -1, 1), walk(minX, maxY, 1, -1),
                            walk(maxX, maxY, -1, -1)});
    return ScreenHole{{minX, minY, rw, rh}, double(u) / kCornerGap};
}

namespace {

// What a registration was made from: the picture file and, for failures,
// the index too (a frame may be listed later without its picture changing).
struct Stamp {
    int64_t pictureTime = -1;
    int64_t pictureSize = -1;
    int64_t indexTime = -1;
    bool operator==(const Stamp&) const = default;
};

int64_t modified(const struct stat& st) { return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec; }

Stamp stampOf(const fs::path& picture, const fs::path& index) {
    Stamp s;
    struct stat st{};
    if (::stat(picture.c_str(), &st) == 0) {
        s.pictureTime = modified(st);
        s.pictureSize = int64_t(st.st_size);
    }
    if (::stat(index.c_str(), &st) == 0) s.indexTime = modified(st);
    return s;
}

struct Registrations {
    std::mutex lock;
    std::map<std::string, Stamp> done;    // registered from a picture in this state
    std::map<std::string, Stamp> failed;  // failed with the files in this state
};

Registrations& registrations() {
    static Registrations r;
    return r;
}

// Reads, scales and registers one frame; a "[bezel] " line when it cannot.
bool registerFrame(const std::string& id, const fs::path& folder) {
    const auto frame = SafeFs::validName(id + ".png") ? bezel(id, folder) : std::nullopt;
    if (!frame) {
        std::printf("[bezel] %s isn't installed\n", id.c_str());
        return false;
    }
    auto decoded = PictureDecoder::decode(folder / (id + ".png"), kLongestRegistered);
    if (!decoded || !*decoded) {
        std::printf("[bezel] can't read %s\n", id.c_str());
        return false;
    }
    const std::shared_ptr<const VideoFrame>& picture = *decoded;
    if (frame->width <= 0) {
        std::printf("[bezel] can't read %s\n", id.c_str());
        return false;
    }
    const int w = picture->width();
    const int h = picture->height();
    // Premultiplied RGBA rows, as the engine takes them.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = picture->row(y);
        uint8_t* dst = rgba.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x, src += 4, dst += 4) {
            const unsigned a = src[3];
            dst[0] = uint8_t((src[2] * a + 127) / 255);
            dst[1] = uint8_t((src[1] * a + 127) / 255);
            dst[2] = uint8_t((src[0] * a + 127) / 255);
            dst[3] = uint8_t(a);
        }
    }
    const float scale = float(w) / float(frame->width);
    std::vector<float> hole;
    for (int64_t v : frame->screen) hole.push_back(float(v) * scale);
    const float corner = float(frame->screenCorner) * scale;
    try {
        registerBezel(id, uint32_t(w), uint32_t(h), rgba, hole, corner);
    } catch (const RenderError& e) {
        std::printf("[bezel] %s: %s\n", id.c_str(), e.description().c_str());
        return false;
    }
    return true;
}

}  // namespace

void prepare(std::string_view deviceModel, const fs::path& folder) {
    if (!deviceModel.starts_with(modelPrefix)) return;
    const std::string id(deviceModel.substr(modelPrefix.size()));
    auto& r = registrations();
    std::lock_guard guard(r.lock);
    // Ids only ever name a file inside the folder.
    const fs::path picture = SafeFs::validName(id + ".png") ? folder / (id + ".png") : fs::path();
    const Stamp now = stampOf(picture, folder / BezelIndex::kFile);
    Stamp pictureOnly = now;
    pictureOnly.indexTime = -1;
    if (auto it = r.done.find(id); it != r.done.end() && it->second == pictureOnly) return;
    if (auto it = r.failed.find(id); it != r.failed.end() && it->second == now) return;
    if (registerFrame(id, folder)) {
        r.done[id] = pictureOnly;
        r.failed.erase(id);
    } else {
        r.done.erase(id);
        r.failed[id] = now;
    }
    std::fflush(stdout);
}

}  // namespace ostrel::Bezels
