#include "engine/render/DevicePictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/overlay/OverlayPicture.h"
#include "engine/util/Num.h"

namespace engine {

using gpu::BindGroup;
using gpu::BindGroupLayout;
using gpu::Buffer;
using gpu::BufferBinding;
using gpu::BufferUsage;
using gpu::Device;
using gpu::Queue;
using gpu::Sampler;
using gpu::Texture;
using gpu::TextureFormat;
using gpu::TextureUsage;
using gpu::TextureView;

std::vector<PictureLevel> picture_mips(PictureLevel base) {
    std::vector<PictureLevel> levels;
    levels.push_back(std::move(base));
    while (levels.back().width > 1 || levels.back().height > 1) {
        const PictureLevel& up = levels.back();
        PictureLevel next{std::max(up.width / 2, 1u), std::max(up.height / 2, 1u), {}};
        next.rgba.resize(num::byte_count(next.width, next.height));
        for (uint32_t y = 0; y < next.height; ++y) {
            const uint64_t y0 = std::min<uint64_t>(2ull * y, up.height - 1);
            const uint64_t y1 = std::min<uint64_t>(2ull * y + 1, up.height - 1);
            for (uint32_t x = 0; x < next.width; ++x) {
                const uint64_t x0 = std::min<uint64_t>(2ull * x, up.width - 1);
                const uint64_t x1 = std::min<uint64_t>(2ull * x + 1, up.width - 1);
                const uint8_t* a = &up.rgba[(y0 * up.width + x0) * 4];
                const uint8_t* b = &up.rgba[(y0 * up.width + x1) * 4];
                const uint8_t* c = &up.rgba[(y1 * up.width + x0) * 4];
                const uint8_t* d = &up.rgba[(y1 * up.width + x1) * 4];
                uint8_t* o = &next.rgba[(uint64_t(y) * next.width + x) * 4];
                for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
        levels.push_back(std::move(next));
    }
    return levels;
}

uint16_t outline_half(float distance) {
    const uint16_t sign = std::signbit(distance) ? 0x8000 : 0;
    float m = std::isnan(distance) ? 65000.0f : std::fabs(distance);
    m = std::min(m, 65000.0f);
    if (m < 0.000061f) return sign;
    uint32_t bits;
    std::memcpy(&bits, &m, 4);
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127;
    const uint32_t mantissa = bits & 0x7FFFFF;
    if (exponent >= -14) {
        return static_cast<uint16_t>(sign | (uint32_t(exponent + 15) << 10) | (mantissa >> 13));
    }
    // Below the smallest normal half: a subnormal of 2^-24 steps, cut.
    const uint32_t steps = static_cast<uint32_t>(std::ldexp(m, 24));
    return static_cast<uint16_t>(sign | steps);
}

model::Outline fit_outline(const model::Outline& outline, uint32_t max_side) {
    max_side = std::max(max_side, 1u);
    const uint32_t side = std::max(outline.width, outline.height);
    if (side <= max_side) return outline;
    const uint32_t k = (side + max_side - 1) / max_side;
    model::Outline out{{}, outline.rect, (outline.width + k - 1) / k, (outline.height + k - 1) / k};
    out.values.reserve(num::byte_count(out.width, out.height, 1));
    for (uint32_t y = 0; y < out.height; ++y) {
        const uint64_t row = uint64_t(y) * k * outline.width;
        for (uint32_t x = 0; x < out.width; ++x) out.values.push_back(outline.values[row + uint64_t(x) * k]);
    }
    return out;
}

namespace {

Buffer params_buffer(const Device& device, const std::string& label, const OverlayParams& params) {
    return device.create_buffer_init({label, sizeof(OverlayParams), BufferUsage::Uniform},
                                     std::as_bytes(std::span(&params, 1)));
}

BindGroup picture_group(const Device& device, const std::string& label, const BindGroupLayout& layout,
                        const TextureView& view, const Sampler& sampler, const Buffer& params) {
    return device.create_bind_group({label, layout, {{0, view}, {1, sampler}, {2, BufferBinding{params}}}});
}

TextureView upload_picture(const Device& device, const Queue& queue, const model::BezelPicture& pic,
                           uint32_t& levels_out) {
    const uint32_t limit = std::max(device.adapter_info().max_texture_dimension_2d, 1u);
    const uint32_t w = pic.size[0], h = pic.size[1];
    std::vector<uint8_t> rgba = pic.rgba;
    rgba.resize(num::byte_count(w, h));  // a short picture reads as transparent past its end
    Picture fitted = fit_picture(w, h, std::move(rgba), limit);
    const auto levels = picture_mips({fitted.width, fitted.height, std::move(fitted.rgba)});
    levels_out = static_cast<uint32_t>(levels.size());
    Texture texture = device.create_texture({"device picture",
                                             {levels[0].width, levels[0].height},
                                             levels_out,
                                             1,
                                             TextureFormat::Rgba8UnormSrgb,
                                             TextureUsage::TextureBinding | TextureUsage::CopyDst});
    for (uint32_t i = 0; i < levels_out; ++i) {
        const PictureLevel& l = levels[i];
        queue.write_texture({texture, i}, std::as_bytes(std::span(l.rgba)), {0, l.width * 4}, {l.width, l.height});
    }
    return texture.create_view();
}

TextureView upload_outline(const Device& device, const Queue& queue, const model::Outline& given) {
    const model::Outline o = fit_outline(given, std::max(device.adapter_info().max_texture_dimension_2d, 1u));
    const uint32_t w = std::max(o.width, 1u), h = std::max(o.height, 1u);
    // Two channels, the second unused: the GPU layer's one-channel float
    // format is not among its formats.
    std::vector<uint16_t> texels(num::byte_count(w, h, 2), 0);
    for (uint64_t i = 0; i < o.values.size() && i < uint64_t(w) * h; ++i) texels[2 * i] = outline_half(o.values[i]);
    if (o.values.empty()) texels[0] = outline_half(65000.0f);
    Texture texture = device.create_texture({"device picture outline",
                                             {w, h},
                                             1,
                                             1,
                                             TextureFormat::Rg16Float,
                                             TextureUsage::TextureBinding | TextureUsage::CopyDst});
    queue.write_texture({texture}, std::as_bytes(std::span(texels)), {0, w * 4}, {w, h});
    return texture.create_view();
}

}  // namespace

std::optional<GpuPicture> gpu_picture(const Device& device, const Queue& queue, const BindGroupLayout& layout,
                                      const Sampler& sampler, const model::DeviceModel& model) {
    if (!model.picture) return std::nullopt;
    const model::BezelPicture& pic = *model.picture;
    if (pic.size[0] == 0 || pic.size[1] == 0) return std::nullopt;
    GpuPicture g;
    g.picture_view = upload_picture(device, queue, pic, g.levels);
    g.outline_view = upload_outline(device, queue, pic.outline);

    OverlayParams flat;
    flat.center = {pic.rect[0], pic.rect[1], pic.rect[2], pic.rect[3]};
    flat.half = {pic.depth, 0, 0, 0};
    OverlayParams mirrored = flat;
    mirrored.half[1] = 1;
    OverlayParams outline;
    outline.center = {pic.outline.rect[0], pic.outline.rect[1], pic.outline.rect[2], pic.outline.rect[3]};

    g.picture = picture_group(device, "device picture", layout, g.picture_view, sampler,
                              params_buffer(device, "device picture params", flat));
    g.reflection = picture_group(device, "device picture", layout, g.picture_view, sampler,
                                 params_buffer(device, "device picture params", mirrored));
    g.outline = picture_group(device, "device picture outline", layout, g.outline_view, sampler,
                              params_buffer(device, "device picture outline params", outline));
    return g;
}

}  // namespace engine
