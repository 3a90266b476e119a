// A flat device model of a frame picture: a thin slab and screen the size of
// the hole, the picture around it, and the signed distance field of the
// picture's silhouette from which the soft shadow is drawn.
#include <cmath>

#include "engine/geometry/PhoneMesh.h"
#include "engine/model/BezelShape.h"
#include "engine/model/DeviceModel.h"
#include "engine/model/Distances.h"
#include "engine/model/FloatText.h"
#include "engine/util/Num.h"

namespace engine::model {

namespace {

constexpr float CELL = 1.0f / 96.0f;  // outline cell size in model units
constexpr float MARGIN = 1.5f;        // grid reach beyond the picture, each side

std::string size_text(uint32_t width, uint32_t height) {
    return std::to_string(width) + "\u00D7" + std::to_string(height);
}

struct Picture {
    uint32_t width = 0, height = 0;
    const std::vector<uint8_t>& rgba;
    float x, y, w, h;  // hole
};

// Whether at least half of a cell's 16 samples are covered; the hole counts as solid,
// so the shadow is that of the whole device.
bool cell_inside(const Picture& p, const std::array<float, 4>& rect, float grid_left, float grid_top, uint32_t i,
                 uint32_t j) {
    const float left = rect[0], top = rect[3];
    const float half_h = static_cast<float>(p.height) / 2;
    const float fw = static_cast<float>(p.width), fh = static_cast<float>(p.height);
    float sum = 0;
    for (int n = 0; n < 4; ++n) {
        for (int m = 0; m < 4; ++m) {
            const float fx = (static_cast<float>(m) + 0.5f) / 4, fy = (static_cast<float>(n) + 0.5f) / 4;
            const float px = grid_left + (static_cast<float>(i) + fx) * CELL;
            const float py = grid_top - (static_cast<float>(j) + fy) * CELL;
            const float X = (px - left) * half_h, Y = (top - py) * half_h;
            if (X < 0 || Y < 0 || X >= fw || Y >= fh) continue;
            if (p.x <= X && X < p.x + p.w && p.y <= Y && Y < p.y + p.h) {
                sum += 1;
                continue;
            }
            const uint64_t col = static_cast<uint64_t>(X), row = static_cast<uint64_t>(Y);
            sum += static_cast<float>(p.rgba[(row * p.width + col) * 4 + 3]) / 255.0f;
        }
    }
    return sum >= 8;
}

Outline outline_of(const Picture& p, const std::array<float, 4>& rect) {
    const float left = rect[0], bottom = rect[1], right = rect[2], top = rect[3];
    const auto columns = num::sat_cast<uint32_t>(std::ceil((right - left + 2 * MARGIN) * 96.0f));
    const auto rows = num::sat_cast<uint32_t>(std::ceil((top - bottom + 2 * MARGIN) * 96.0f));
    const float grid_left = left - MARGIN, grid_top = top + MARGIN;
    Outline o;
    o.width = columns;
    o.height = rows;
    o.rect = {grid_left, grid_top - static_cast<float>(rows) * CELL,
              grid_left + static_cast<float>(columns) * CELL, grid_top};
    std::vector<uint8_t> mask(size_t{columns} * rows);
    for (uint32_t j = 0; j < rows; ++j)
        for (uint32_t i = 0; i < columns; ++i)
            mask[size_t{j} * columns + i] = cell_inside(p, rect, grid_left, grid_top, i, j) ? 1 : 0;
    const std::vector<float> to_inside = distances(mask, columns, rows, true);
    const std::vector<float> to_outside = distances(mask, columns, rows, false);
    o.values.resize(mask.size());
    for (size_t c = 0; c < mask.size(); ++c)
        o.values[c] = mask[c] ? -(to_outside[c] - 0.5f) * CELL : (to_inside[c] - 0.5f) * CELL;
    return o;
}

mesh::PhoneDims slab_dims(const BezelShape& shape) { return mesh::PhoneDims::flat_screen(shape.aspect, shape.corner); }

void scale_mesh(mesh::Mesh& m, float s) {
    for (mesh::Vertex& v : m.vertices) v.pos = v.pos * s;
}

mesh::PhoneDims model_dims(const std::array<float, 4>& rect, float s, float screen_half_w) {
    const float left = rect[0], bottom = rect[1], right = rect[2], top = rect[3];
    mesh::PhoneDims d;
    d.half_w = std::fmax(right, -left);
    d.half_h = (top - bottom) / 2;
    d.corner_r = 0.2f * std::fmin(d.half_w, d.half_h);
    d.half_depth = 0.004f * s;
    d.edge_r = 0;
    d.bezel = d.half_h - s;
    d.screen_half_w = screen_half_w;
    d.screen_half_h = s;
    d.screen_z = 0.0048f * s;
    d.scale = 1;
    d.centre_y = (top + bottom) / 2;
    d.flat = true;
    d.size = DeviceSize::pro;
    return d;
}

}  // namespace

BezelShape bezel_shape(float w, float h, float corner) {
    const float a = std::fmax(w / h, 0.05f);
    const float share = num::clamp(0.95f * corner / std::fmin(w, h), 0.0f, 0.5f);
    return {a, std::fmax(2.0f * std::fmin(a, 1.0f) * share, 0.002f)};
}

ModelResult DeviceModel::from_bezel(uint32_t width, uint32_t height, std::vector<uint8_t> rgba,
                                    std::array<float, 4> hole, float corner) {
    if (width == 0 || height == 0 || rgba.size() != num::byte_count(width, height))
        return fail(ModelError{ModelErrorKind::bad_picture_size, "bezel picture: " + size_text(width, height) +
                                                                     " with " + std::to_string(rgba.size()) +
                                                                     " bytes"});
    const auto [x, y, w, h] = hole;
    const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
    // Written negated so that a NaN anywhere fails too.
    if (!(x >= 0 && y >= 0 && w >= 2 && h >= 2 && x + w <= fw && y + h <= fh))
        return fail(ModelError{ModelErrorKind::bad_hole, "bezel hole " + float_list(hole) + " doesn't fit a " +
                                                             size_text(width, height) + " picture"});
    if (static_cast<double>(width) > static_cast<double>(MAX_PICTURE_ASPECT) * height)
        return fail(ModelError{ModelErrorKind::picture_too_wide,
                               "bezel picture: " + size_text(width, height) + " is more than " +
                                   std::to_string(static_cast<int>(MAX_PICTURE_ASPECT)) +
                                   " times as wide as it is tall; its shadow outline cannot be made"});

    const float s = h / fh;
    DeviceModel model;
    const mesh::PhoneDims slab = slab_dims(bezel_shape(w, h, corner));
    model.body = mesh::phone_body_island(slab, DeviceColor::black, false, {});
    model.screen = mesh::phone_screen(slab);
    scale_mesh(model.body, s);
    scale_mesh(model.screen, s);

    const float k = 2 / fh;
    const float cx = x + w / 2, cy = y + h / 2;
    const std::array<float, 4> rect{-cx * k, (cy - fh) * k, (fw - cx) * k, cy * k};
    const Picture pic{width, height, rgba, x, y, w, h};
    BezelPicture picture;
    picture.outline = outline_of(pic, rect);
    picture.rect = rect;
    picture.size = {width, height};
    picture.depth = 0.0048f * s + 0.0015f;
    picture.rgba = std::move(rgba);
    model.picture = std::move(picture);
    model.dims = model_dims(rect, s, w / fh);
    model.screen_aspect = w / h;
    return model;
}

}  // namespace engine::model
