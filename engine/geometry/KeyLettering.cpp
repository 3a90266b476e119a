#include "engine/geometry/KeyLettering.h"

#include <cmath>

#include "engine/keyfont/Filled.h"
#include "engine/keyfont/StrokeFont.h"
#include "engine/keyfont/Utf8.h"

namespace engine::laptop {

using mesh::Mesh;

namespace {

// Stroke-font glyphs are 6 units to the cap height; filled outlines 1.
constexpr float STROKE_CAP = 6.0f;

Vec3 face_normal(const Affine& place) { return mesh::normalize_or_zero(place.az); }

}  // namespace

bool has_icon(std::string_view text) {
    for (char32_t c : keyfont::decode_utf8(text))
        if (c == U'\u25CB' || (c >= 0xE000 && c <= 0xF8FF)) return true;
    return false;
}

Lettering::Lettering() : source_([](std::string_view t) { return keyfont::filled(t); }) {}

Lettering::Lettering(FilledSource source) : source_(std::move(source)) {}

const keyfont::Filled* Lettering::filled(std::string_view text) {
    if (has_icon(text)) return nullptr;
    auto it = known_.find(text);
    if (it == known_.end()) it = known_.emplace(std::string(text), source_ ? source_(text) : std::nullopt).first;
    return it->second ? &*it->second : nullptr;
}

float Lettering::text_width(std::string_view text, float size) {
    if (const keyfont::Filled* f = filled(text)) return size * f->width;
    return size * keyfont::line(text).width / STROKE_CAP;
}

void Lettering::text(Mesh& m, std::string_view text, const Affine& place, const Surface& surface, float size,
                     float x, float y) {
    const keyfont::Filled* f = filled(text);
    if (!f) return strokes(m, text, place, surface, size, x, y);
    const Vec3 normal = face_normal(place);
    const uint32_t base = mesh::next_index(m);
    for (const keyfont::Point& p : f->vertices)
        m.vertices.push_back(surface_vertex(place.point({x + size * p[0], y + size * p[1], 0}), normal, surface));
    for (size_t k = 0; k + 2 < f->indices.size(); k += 3) {
        const uint32_t i = base + f->indices[k], j = base + f->indices[k + 1], l = base + f->indices[k + 2];
        m.indices.insert(m.indices.end(), {i, j, l, i, l, j});
    }
}

// Every segment is its own quad, lengthened by half the stroke at both ends.
void Lettering::strokes(Mesh& m, std::string_view text, const Affine& place, const Surface& surface, float size,
                        float x, float y) {
    const float s = size / STROKE_CAP;
    const float h = s * (has_icon(text) ? 0.34f : 0.62f) / 2.0f;
    const Vec3 normal = face_normal(place);
    for (const std::vector<keyfont::Point>& line : keyfont::line(text).polylines) {
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            const Vec2 a{x + s * line[k][0], y + s * line[k][1]};
            const Vec2 b{x + s * line[k + 1][0], y + s * line[k + 1][1]};
            Vec2 d = mesh::normalize_or_zero(b - a);
            if (d == Vec2{}) d = {1, 0};
            const Vec2 n{-d.y, d.x};
            const uint32_t base = mesh::next_index(m);
            for (Vec2 q : {a - d * h - n * h, b + d * h - n * h, b + d * h + n * h, a - d * h + n * h})
                m.vertices.push_back(surface_vertex(place.point({q.x, q.y, 0}), normal, surface));
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3, base, base + 2,
                                               base + 1, base, base + 3, base + 2});
        }
    }
}

void text(Mesh& m, std::string_view text, const Affine& place, const Surface& surface, float size, float x, float y) {
    Lettering().text(m, text, place, surface, size, x, y);
}

float text_width(std::string_view text, float size) { return Lettering().text_width(text, size); }

void ring(Mesh& m, const Affine& place, const Surface& surface, float radius, float width) {
    constexpr uint32_t STEPS = 48;
    const Vec3 normal = face_normal(place);
    const uint32_t base = mesh::next_index(m);
    for (uint32_t i = 0; i < STEPS; ++i) {
        const float a = 2.0f * mesh::PI * static_cast<float>(i) / static_cast<float>(STEPS);
        const float c = std::cos(a), sn = std::sin(a);
        for (float r : {radius - width / 2.0f, radius + width / 2.0f})
            m.vertices.push_back(surface_vertex(place.point({r * c, r * sn, 0}), normal, surface));
    }
    for (uint32_t i = 0; i < STEPS; ++i) {
        const uint32_t in = base + 2 * i, out = in + 1;
        const uint32_t in_next = base + 2 * ((i + 1) % STEPS), out_next = in_next + 1;
        m.indices.insert(m.indices.end(), {in, in_next, out_next, in, out_next, out, in, out_next, in_next, in, out,
                                           out_next});
    }
}

}  // namespace engine::laptop
