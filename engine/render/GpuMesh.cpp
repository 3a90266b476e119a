#include "engine/render/GpuMesh.h"

#include "engine/gpu/detail/State.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <span>

namespace engine {

namespace {

bool near_code(float m, float code) { return std::fabs(m - code) < 0.5f; }

}  // namespace

int32_t body_shading_class(float m) {
    // Lid parts carry their code plus 100 until the vertex stage turns them.
    if (m >= 50.0f) m -= 100.0f;
    // The same tests in the same order as the body shader.
    if (m > 6.5f) return 0;
    if (near_code(m, 5.0f)) return 1;
    if (near_code(m, 3.0f)) return 2;
    if (near_code(m, 4.0f)) return 6;
    if (near_code(m, 6.0f)) return 7;
    if (m < 0.5f) return 3;
    if (near_code(m, 1.0f)) return 4;
    return 5;
}

int32_t body_run_shading(int32_t shading_class, int32_t streak) {
    if (shading_class < 0) return -1;
    const bool finish = shading_class == 2 || shading_class == 6 || shading_class == 7;
    return shading_class * 4 + (finish ? std::clamp(streak, -1, 1) + 1 : 0);
}

int32_t body_run_class(int32_t shading) { return shading < 0 ? -1 : shading / 4; }

int32_t body_run_streak(int32_t shading) { return shading < 0 || shading % 4 == 0 ? -1 : shading % 4 - 1; }

int32_t stage_shading_class(float m) {
    if (near_code(m, 14.0f)) return 2;
    if (near_code(m, 0.0f)) return 0;
    if (near_code(m, 1.0f)) return 1;
    return 3;
}

std::vector<MeshRun> shading_runs(const mesh::Mesh& m, Shading kind, uint32_t shortest) {
    std::vector<MeshRun> runs;
    if (kind == Shading::none) {
        if (!m.indices.empty()) runs.push_back({-1, 0, static_cast<uint32_t>(m.indices.size())});
        return runs;
    }
    // A triangle's shading: its corners' class when they agree (else mixed);
    // a body's finish also whether it streaks, known for the whole triangle
    // only when its corners carry the same streak amount, which every point
    // the rasterizer interpolates (even past an edge) then carries too.
    const auto shading_of = [&m, kind](size_t t) {
        int32_t shading = -2;
        for (int k = 0; k < 3; ++k) {
            const uint32_t i = m.indices[t * 3 + k];
            const int32_t c = i >= m.vertices.size() ? -1
                              : kind == Shading::body ? body_shading_class(m.vertices[i].material)
                                                      : stage_shading_class(m.vertices[i].material);
            shading = shading == -2 || shading == c ? c : -1;
        }
        if (kind != Shading::body || shading < 0) return shading;
        const float amount = m.vertices[m.indices[t * 3]].uv.y;
        const bool same = m.vertices[m.indices[t * 3 + 1]].uv.y == amount && m.vertices[m.indices[t * 3 + 2]].uv.y == amount;
        return body_run_shading(shading, !same ? -1 : amount < 0.0f ? 1 : 0);
    };
    const auto append = [&runs](int32_t shading, uint32_t first, uint32_t count) {
        if (!runs.empty() && runs.back().shading == shading) {
            runs.back().count += count;
        } else {
            runs.push_back({shading, first, count});
        }
    };
    std::vector<MeshRun> raw;
    const size_t triangles = m.indices.size() / 3;
    for (size_t t = 0; t < triangles; ++t) {
        const int32_t shading = shading_of(t);
        const auto first = static_cast<uint32_t>(t * 3);
        if (!raw.empty() && raw.back().shading == shading) {
            raw.back().count += 3;
        } else {
            raw.push_back({shading, first, 3});
        }
    }
    for (const MeshRun& r : raw) append(r.count < shortest * 3 ? -1 : r.shading, r.first, r.count);
    const auto whole = static_cast<uint32_t>(triangles * 3);
    if (whole < m.indices.size()) append(-1, whole, static_cast<uint32_t>(m.indices.size()) - whole);
    return runs;
}

void GpuMesh::Bounds::add(const mesh::Vec3& p) {
    const float q[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], q[k]);
        hi[k] = std::max(hi[k], q[k]);
    }
}

std::optional<GpuMesh::Flat> flat_outline(const mesh::Mesh& m) {
    if (m.vertices.size() < 3 || m.indices.size() < 3) return std::nullopt;
    const float z = m.vertices.front().pos.z;
    std::vector<mesh::Vec2> points;
    points.reserve(m.vertices.size());
    for (const mesh::Vertex& v : m.vertices) {
        if (v.pos.z != z || v.material >= 50.0f) return std::nullopt;
        points.push_back({v.pos.x, v.pos.y});
    }
    // The convex hull (monotone chain), counter-clockwise.
    std::sort(points.begin(), points.end(), [](mesh::Vec2 a, mesh::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turn = [](mesh::Vec2 o, mesh::Vec2 a, mesh::Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<mesh::Vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) return std::nullopt;
    // The triangles cover the hull only when their areas add up to its own
    // (they lie inside it, so any gap or overlap shows in the sum).
    double hull_area = 0, covered = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const mesh::Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        hull_area += 0.5 * (double(a.x) * b.y - double(b.x) * a.y);
    }
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const mesh::Vec3 a = m.vertices[m.indices[t]].pos, b = m.vertices[m.indices[t + 1]].pos,
                   c = m.vertices[m.indices[t + 2]].pos;
        covered += std::fabs(0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x)));
    }
    if (!(hull_area > 0) || std::fabs(covered - hull_area) > 1e-4 * hull_area) return std::nullopt;
    return GpuMesh::Flat{z, std::move(hull)};
}

namespace {

GpuMesh upload(const gpu::Device& device, const mesh::Mesh& m, const std::string& label, Shading shading) {
    GpuMesh out;
    if (m.indices.empty() || m.vertices.empty()) return out;
    const auto vertices = std::as_bytes(std::span(m.vertices));
    const auto indices = std::as_bytes(std::span(m.indices));
    out.vertices = device.create_buffer_init({label, vertices.size(), gpu::BufferUsage::Vertex}, vertices);
    out.indices = device.create_buffer_init({label, indices.size(), gpu::BufferUsage::Index}, indices);
    out.index_count = static_cast<uint32_t>(m.indices.size());
    // The stage's walls are a few large triangles: the size of its runs says
    // nothing of their cost, so none is mixed.
    out.runs = shading_runs(m, shading, shading == Shading::stage ? 1 : 48);
    for (const mesh::Vertex& v : m.vertices) (v.material >= 50.0f ? out.lid : out.fixed).add(v.pos);
    if (shading == Shading::body) {
        out.host_indices = std::make_shared<const std::vector<uint32_t>>(m.indices);
        constexpr uint32_t kChunkTriangles = 64;
        for (const MeshRun& run : out.runs) {
            for (uint32_t first = run.first; first < run.first + run.count; first += 3 * kChunkTriangles) {
                GpuMesh::Chunk c{first, std::min(3 * kChunkTriangles, run.first + run.count - first), {}};
                for (uint32_t i = c.first; i < c.first + c.count; ++i) c.box.add(m.vertices[m.indices[i]].pos);
                out.chunks.push_back(c);
            }
        }
    } else {
        out.flat = flat_outline(m);
    }
    return out;
}

uint64_t mix_words(std::span<const std::byte> bytes, uint64_t h) {
    // A word at a time: a phone's body is megabytes.
    uint64_t word = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ uint64_t(bytes[i])) * 0x100000001b3ull;
    return h ^ bytes.size();
}

struct Uploaded {
    const gpu::detail::DeviceCore* core = nullptr;
    std::string label;
    Shading shading = Shading::none;
    uint64_t hash = 0;
    GpuMesh mesh;
};

struct UploadedMeshes {
    std::mutex mutex;
    std::vector<Uploaded> meshes;
};

// Never destroyed: what it holds goes with the engines that use it.
UploadedMeshes& uploaded() {
    static auto* held = new UploadedMeshes;
    return *held;
}

// Those only the cache still holds, taken out of it with its lock held; the
// caller destroys them after the lock (the last may close its device).
std::vector<Uploaded> take_unused(UploadedMeshes& u) {
    std::vector<Uploaded> gone;
    const auto unused = std::stable_partition(u.meshes.begin(), u.meshes.end(), [](const Uploaded& e) {
        return e.mesh.vertices.state().use_count() != 1;
    });
    std::move(unused, u.meshes.end(), std::back_inserter(gone));
    u.meshes.erase(unused, u.meshes.end());
    return gone;
}

}  // namespace

void forget_unused_meshes() {
    std::vector<Uploaded> gone;
    UploadedMeshes& u = uploaded();
    std::lock_guard lock(u.mutex);
    gone = take_unused(u);
}

GpuMesh upload_mesh(const gpu::Device& device, const mesh::Mesh& m, const std::string& label, Shading shading) {
    if (!device.core()->shared || m.indices.empty() || m.vertices.empty()) return upload(device, m, label, shading);
    // Engines on a shared device draw the same phone: its buffers once.
    const uint64_t hash =
        mix_words(std::as_bytes(std::span(m.indices)), mix_words(std::as_bytes(std::span(m.vertices)), 0xcbf29ce484222325ull));
    UploadedMeshes& u = uploaded();
    std::vector<Uploaded> gone;
    {
        std::lock_guard lock(u.mutex);
        // Those only this cache still holds go.
        gone = take_unused(u);
        for (const Uploaded& e : u.meshes) {
            if (e.core == device.core().get() && e.hash == hash && e.label == label && e.shading == shading)
                return e.mesh;
        }
    }
    GpuMesh out = upload(device, m, label, shading);
    // Another engine's queue may draw it next: only once its upload is done.
    if (device.queue().wait().ok()) {
        std::lock_guard lock(u.mutex);
        u.meshes.push_back({device.core().get(), label, shading, hash, out});
    }
    return out;
}

void draw_whole(gpu::RenderPassEncoder& pass, const GpuMesh& mesh) {
    if (mesh.index_count == 0) return;
    pass.set_vertex_buffer(0, mesh.vertices);
    pass.set_index_buffer(mesh.indices, gpu::IndexFormat::Uint32);
    pass.draw_indexed(mesh.index_count);
}

}  // namespace engine
