#include "OstrelKit/rendering/EnvironmentPicture.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelKit/media/PictureDecoder.h"

namespace ostrel::EnvironmentPicture {

namespace {

struct Cache {
    std::mutex lock;
    // Most recently used first.
    std::list<std::pair<std::string, std::shared_ptr<const Decoded>>> entries;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::optional<std::string> keyOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return file.string() + "|" + std::to_string(stamp.time_since_epoch().count());
}

std::string lowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

}  // namespace

std::shared_ptr<const Decoded> decode(const std::filesystem::path& file) {
    const auto key = keyOf(file);
    if (!key) return nullptr;
    Cache& c = cache();
    {
        std::lock_guard guard(c.lock);
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it) {
            if (it->first != *key) continue;
            c.entries.splice(c.entries.begin(), c.entries, it);
            return c.entries.front().second;
        }
    }
    // Decoded shrunk: a large JPEG is shrunk while it decodes.
    auto picture = PictureDecoder::decode(file, kMaxSide);
    if (!picture || !*picture) return nullptr;
    const std::shared_ptr<const VideoFrame>& small = *picture;
    if (small->width() <= 0 || small->height() <= 0) return nullptr;
    auto decoded = std::make_shared<Decoded>();
    decoded->width = uint32_t(small->width());
    decoded->height = uint32_t(small->height());
    decoded->rgba.resize(size_t(decoded->width) * decoded->height * 4);
    for (int y = 0; y < small->height(); ++y) {
        const uint8_t* in = small->row(y);
        uint8_t* out = decoded->rgba.data() + size_t(y) * decoded->width * 4;
        for (int x = 0; x < small->width(); ++x) {
            // BGRA in, RGB and an opaque fourth byte out.
            out[4 * x + 0] = in[4 * x + 2];
            out[4 * x + 1] = in[4 * x + 1];
            out[4 * x + 2] = in[4 * x + 0];
            out[4 * x + 3] = 255;
        }
    }
    std::lock_guard guard(c.lock);
    // Another version of the same file is out of date now.
    const std::string prefix = file.string() + "|";
    c.entries.remove_if([&](const auto& e) { return e.first.compare(0, prefix.size(), prefix) == 0; });
    c.entries.emplace_front(*key, decoded);
    while (c.entries.size() > kCacheEntries) c.entries.pop_back();
    return decoded;
}

size_t cachedCount() {
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    return c.entries.size();
}

bool isRadiance(const std::filesystem::path& file) { return lowerExtension(file) == ".hdr"; }

bool applyRadiance(const std::filesystem::path& file, FrameRendererProtocol& renderer) {
    try {
        renderer.setEnvironmentHdr(file.string());
        return true;
    } catch (const RenderError&) {
        // Not a radiance file the engine reads.
    } catch (const InterfaceError&) {
    }
    return false;
}

void applyPicture(const Decoded& picture, FrameRendererProtocol& renderer) {
    try {
        renderer.setEnvironmentImage(picture.width, picture.height, picture.rgba);
    } catch (const RenderError&) {
    } catch (const InterfaceError&) {
    }
}

void apply(const std::optional<std::filesystem::path>& file, FrameRendererProtocol& renderer) {
    if (!file) {
        try {
            renderer.setEnvironmentImage(0, 0, {});
        } catch (const RenderError&) {
        } catch (const InterfaceError&) {
        }
        return;
    }
    // A radiance file the engine cannot read is tried as a picture.
    if (isRadiance(*file) && applyRadiance(*file, renderer)) return;
    if (const auto decoded = decode(*file)) applyPicture(*decoded, renderer);
}

}  // namespace ostrel::EnvironmentPicture
