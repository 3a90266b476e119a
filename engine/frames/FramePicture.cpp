#include "engine/frames/FramePicture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include "engine/frames/Artwork.h"
#include "engine/util/Tasks.h"

namespace engine::frames {
namespace {

// The portrait picture turned a quarter: pixel (x, y) goes to (y, w - 1 - x).
std::vector<uint8_t> turn(const std::vector<uint8_t>& src, uint32_t w, uint32_t h) {
    std::vector<uint8_t> dst(num::byte_count(w, h, 4), 0);
    constexpr uint32_t tile = 64;  // keeps both pictures' rows in cache
    for (uint32_t y0 = 0; y0 < h; y0 += tile) {
        for (uint32_t x0 = 0; x0 < w; x0 += tile) {
            const uint32_t y1 = std::min(y0 + tile, h), x1 = std::min(x0 + tile, w);
            for (uint32_t y = y0; y < y1; ++y) {
                for (uint32_t x = x0; x < x1; ++x) {
                    const uint64_t from = (uint64_t{y} * w + x) * 4;
                    const uint64_t to = (uint64_t{w - 1 - x} * h + y) * 4;
                    std::memcpy(&dst[to], &src[from], 4);
                }
            }
        }
    }
    return dst;
}

// Runs the drawing program once per band of rows, bands shared out over
// threads, each band on a small canvas of its own that stays in cache. The
// float canvas of the whole picture (16 bytes a pixel) is never made.
void paint_bands(uint32_t w, uint32_t h, float scale, uint8_t* rgba, const std::function<void(Canvas&)>& program) {
    constexpr uint32_t band_rows = 32;
    const uint32_t bands = (h + band_rows - 1) / band_rows;
    const uint32_t threads = std::min({uint32_t(par::usable_cores()), bands, 16u});
    // Canvases are made here, so that running out of memory is reported to the caller.
    std::vector<Canvas> canvases;
    for (uint32_t t = 0; t < threads; ++t) canvases.push_back(Canvas::band(w, h, scale, band_rows));
    std::atomic<uint32_t> next{0};
    auto work = [&](Canvas& canvas) {
        for (uint32_t b; (b = next.fetch_add(1)) < bands;) {
            canvas.move_band(b * band_rows);
            program(canvas);
            canvas.write_rgba(rgba);
        }
    };
    std::vector<std::jthread> pool;
    for (uint32_t t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(canvases[t]));
    if (threads > 0) work(canvases[0]);
}

}  // namespace

size_t color_index(FrameModel model, std::string_view color) {
    const auto colors = model_info(model).colors;
    const auto it = std::find(colors.begin(), colors.end(), color);
    return it == colors.end() ? 0 : static_cast<size_t>(it - colors.begin());
}

FramePicture draw(FrameModel model, std::string_view color, bool landscape) {
    const size_t ci = color_index(model, color);
    const FrameLayout portrait = layout(model, false);
    std::vector<uint8_t> rgba(num::byte_count(portrait.width, portrait.height, 4));
    paint_bands(portrait.width, portrait.height, layout_scale(model), rgba.data(), [&](Canvas& canvas) {
        if (model <= 8)
            art::paint_handheld(canvas, model, ci);
        else if (model <= 12)
            art::paint_computer(canvas, model, ci);
        else
            art::paint_watch(canvas, model, ci);
    });
    const bool turned = landscape && model_turns(model);
    if (turned) rgba = turn(rgba, portrait.width, portrait.height);
    const FrameLayout l = layout(model, turned);
    return {std::move(rgba), l.screen, l.width, l.height, l.corner};
}

}  // namespace engine::frames
