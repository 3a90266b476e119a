#pragma once
// Every text the interface raises with RenderError, in one place, so each
// operation raises exactly the same words.
#include <cstdint>
#include <span>
#include <string_view>

#include "OstrelBindings/RenderError.h"

namespace ffi::errors {

using ostrel::RenderError;

// Construction.
RenderError background_size_mismatch();
RenderError no_gpu_adapter(std::string_view reason);
RenderError gpu_device_refused(std::string_view reason);
// After a device loss: `reason` is why the new engine could not be built.
RenderError gpu_reopen_failed(std::string_view reason);

// Surfaces handed to a render operation.
RenderError null_surface();
RenderError pixel_format(uint32_t fourcc);
RenderError output_format_mismatch();
RenderError texture_refused();
RenderError not_gpu_device();
RenderError output_size(uint32_t width, uint32_t height, uint32_t expected_width,
                        uint32_t expected_height);

// Scene plates.
RenderError view_count(size_t count);
RenderError screen_corner_count(size_t count);
RenderError screen_crop(std::span<const float> crop);

// Environment pictures. `reason` of an environment file already starts with
// the file's path, so the path is not added again.
RenderError environment_file(std::string_view reason);
RenderError environment_picture_size();

// Frame pictures.
RenderError bezel_hole_count(std::string_view id, size_t count);
RenderError bezel_refused(std::string_view reason);

}  // namespace ffi::errors
