// Filling outlines with GLU's tessellator: it resolves the winding rule and
// self-intersections on the CPU and needs no GL context.
#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/keyfont/Outline.h"

namespace engine::keyfont {

namespace {

// Glyph texts are small; most fit without growing the lists.
constexpr size_t kVertexReserve = 512;
constexpr size_t kIndexReserve = 1024;

struct TessDeleter {
    void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

struct Sink {
    Filled* out;
    bool failed = false;
};

// Vertex data carries the vertex index + 1 (null is not a valid vertex for GLU).
void* tag(size_t index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index + 1)); }
uint32_t untag(void* data) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data) - 1); }

void GLAPIENTRY on_begin(GLenum, void*) {}
// Registering an edge-flag callback makes GLU emit separate triangles only.
void GLAPIENTRY on_edge_flag(GLboolean, void*) {}

void GLAPIENTRY on_vertex(void* vertex, void* sink) {
    static_cast<Sink*>(sink)->out->indices.push_back(untag(vertex));
}

void GLAPIENTRY on_combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* sink) {
    auto* s = static_cast<Sink*>(sink);
    s->out->vertices.push_back({static_cast<float>(coords[0]), static_cast<float>(coords[1])});
    *out = tag(s->out->vertices.size() - 1);
}

void GLAPIENTRY on_error(GLenum, void* sink) { static_cast<Sink*>(sink)->failed = true; }

template <class F>
void set_callback(GLUtesselator* t, GLenum which, F* f) {
    gluTessCallback(t, which, reinterpret_cast<_GLUfuncptr>(f));
}

float cross(const Point& a, const Point& b, const Point& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

}  // namespace

std::optional<Filled> tessellate(const Outline& outline) {
    Filled filled;
    filled.width = outline.pen;
    filled.vertices.reserve(kVertexReserve);
    filled.indices.reserve(kIndexReserve);
    for (const auto& contour : outline.contours)
        for (const Point& p : contour)
            if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return std::nullopt;

    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess) return std::nullopt;
    GLUtesselator* t = tess.get();
    gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(t, 0.0, 0.0, 1.0);
    set_callback(t, GLU_TESS_BEGIN_DATA, on_begin);
    set_callback(t, GLU_TESS_EDGE_FLAG_DATA, on_edge_flag);
    set_callback(t, GLU_TESS_VERTEX_DATA, on_vertex);
    set_callback(t, GLU_TESS_COMBINE_DATA, on_combine);
    set_callback(t, GLU_TESS_ERROR_DATA, on_error);

    Sink sink{&filled};
    gluTessBeginPolygon(t, &sink);
    for (const auto& contour : outline.contours) {
        if (contour.size() < 3) continue;  // encloses nothing
        gluTessBeginContour(t);
        for (const Point& p : contour) {
            GLdouble xyz[3] = {p[0], p[1], 0.0};  // GLU copies the coordinates
            filled.vertices.push_back(p);
            gluTessVertex(t, xyz, tag(filled.vertices.size() - 1));
        }
        gluTessEndContour(t);
    }
    gluTessEndPolygon(t);
    if (sink.failed || filled.indices.size() % 3 != 0) return std::nullopt;

    // Seen from +z every triangle turns counter-clockwise.
    auto& ix = filled.indices;
    for (size_t i = 0; i < ix.size(); i += 3)
        if (cross(filled.vertices[ix[i]], filled.vertices[ix[i + 1]], filled.vertices[ix[i + 2]]) < 0.0f)
            std::swap(ix[i + 1], ix[i + 2]);
    return filled;
}

}  // namespace engine::keyfont
