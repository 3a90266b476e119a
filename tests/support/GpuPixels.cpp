#include "support/GpuPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace engine::gpu;

namespace gpu_pixels {

std::vector<std::byte> read_texture(const Device& device, const Texture& texture, uint32_t mip_level) {
    const Extent size{std::max(texture.size().width >> mip_level, 1u),
                      std::max(texture.size().height >> mip_level, 1u)};
    const uint32_t row = size.width * bytes_per_texel(texture.format());
    Buffer readback =
        device.create_buffer({"readback", uint64_t(row) * size.height, BufferUsage::CopyDst | BufferUsage::MapRead});
    CommandEncoder encoder = device.create_command_encoder("readback");
    encoder.copy_texture_to_buffer({.texture = texture, .mip_level = mip_level},
                                   {.buffer = readback, .layout = {.offset = 0, .bytes_per_row = row}}, size);
    auto queue = device.queue();
    if (auto st = queue.submit(encoder.finish()); !st) throw Fault(st.error().message);
    if (auto st = queue.wait(); !st) throw Fault(st.error().message);
    auto bytes = readback.mapped();
    return {bytes.begin(), bytes.end()};
}

float half_to_float(uint16_t bits) {
    const int sign = bits >> 15;
    const int exponent = (bits >> 10) & 0x1f;
    const int mantissa = bits & 0x3ff;
    float magnitude;
    if (exponent == 0) {
        magnitude = std::ldexp(static_cast<float>(mantissa), -24);
    } else if (exponent == 31) {
        magnitude = mantissa ? NAN : INFINITY;
    } else {
        magnitude = std::ldexp(static_cast<float>(mantissa | 0x400), exponent - 25);
    }
    return sign ? -magnitude : magnitude;
}

float rgba16f_at(const std::vector<std::byte>& texels, uint32_t width, uint32_t x, uint32_t y, int channel) {
    uint16_t bits;
    std::memcpy(&bits, texels.data() + (uint64_t(y) * width + x) * 8 + channel * 2, 2);
    return half_to_float(bits);
}

int srgb_encode_8bit(double linear) {
    const double v = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::lround(v * 255.0));
}

}  // namespace gpu_pixels
