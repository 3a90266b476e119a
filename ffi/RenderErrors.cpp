#include "ffi/RenderErrors.h"

#include <string>

#include "ffi/DebugText.h"

namespace ffi::errors {

namespace {

std::string text(std::string_view a, std::string_view b = {}) {
    std::string s(a);
    s += b;
    return s;
}

std::string lower_hex(uint32_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    return s;
}

}  // namespace

RenderError background_size_mismatch() {
    return RenderError::invalidSurface("background image size mismatch");
}

RenderError no_gpu_adapter(std::string_view reason) {
    return RenderError::gpu(text("no Metal GPU adapter: ", reason));
}

RenderError gpu_device_refused(std::string_view reason) {
    return RenderError::gpu(text("could not open GPU device: ", reason));
}

RenderError gpu_reopen_failed(std::string_view reason) {
    return RenderError::gpu(text("the GPU device was lost and no new one could be opened (the next render tries again): ",
                                 reason));
}

RenderError null_surface() { return RenderError::invalidSurface("null IOSurface"); }

RenderError pixel_format(uint32_t fourcc) {
    return RenderError::invalidSurface("pixel format 0x" + lower_hex(fourcc) +
                                       ", expected BGRA (or RGhA output)");
}

RenderError output_format_mismatch() {
    return RenderError::invalidSurface(
        "output surface format does not match the renderer's ten_bit setting");
}

RenderError texture_refused() {
    return RenderError::invalidSurface("Metal could not create a texture for this IOSurface");
}

RenderError not_gpu_device() { return RenderError::gpu("not a Metal device"); }

RenderError output_size(uint32_t width, uint32_t height, uint32_t expected_width,
                        uint32_t expected_height) {
    return RenderError::invalidSurface("output is " + std::to_string(width) + "x" +
                                       std::to_string(height) + ", expected " +
                                       std::to_string(expected_width) + "x" +
                                       std::to_string(expected_height));
}

RenderError view_count(size_t count) {
    return RenderError::invalidInput("the view has " + std::to_string(count) +
                                     " numbers, expected 4 (x, y, width, height)");
}

RenderError screen_corner_count(size_t count) {
    return RenderError::invalidInput("a screen has " + std::to_string(count) +
                                     " corner numbers, expected 8");
}

RenderError screen_crop(std::span<const float> crop) {
    return RenderError::invalidInput("a screen's crop is " + debug_list(crop) +
                                     ", expected x, y, width, height");
}

RenderError environment_file(std::string_view reason) {
    return RenderError::invalidSurface(std::string(reason));
}

RenderError environment_picture_size() {
    return RenderError::invalidSurface("the picture's size doesn't match its pixels");
}

RenderError bezel_hole_count(std::string_view id, size_t count) {
    return RenderError::invalidInput(text("bezel ", id) + ": hole needs 4 numbers, got " +
                                     std::to_string(count));
}

RenderError bezel_refused(std::string_view reason) {
    return RenderError::invalidInput(std::string(reason));
}

}  // namespace ffi::errors
