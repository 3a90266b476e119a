#pragma once
// Circle Hough transform with checks, finding the round touch-indicator
// dots of one frame's brightness plane.
//
// The vote accumulator holds one 16-bit counter per pixel and radius. A
// radius's peaks only read its own counters and its two neighbours', so
// the finder keeps just three radius slices and rolls through the radii,
// reusing the same buffers for every frame: memory is 6 bytes a pixel
// whatever the number of radii, and the circles found are the same as
// with the whole accumulator.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::touch_detect {

struct Circle {
    float x = 0.0f;  // whole pixel positions
    float y = 0.0f;
    float r = 0.0f;  // pixels

    bool operator==(const Circle&) const = default;
};

class CircleFinder {
public:
    CircleFinder(uint32_t width, uint32_t height);

    // Up to 60 circles of the plane (width x height floats), best first.
    std::vector<Circle> find(std::span<const float> plane);

    int min_radius() const { return rmin_; }
    int max_radius() const { return rmax_; }
    // Bytes held by the reusable buffers (grows to its peak and stays).
    uint64_t buffer_bytes() const;

private:
    struct Edge {
        uint32_t x, y;
        float nx, ny;
    };
    struct Candidate {
        int x, y, r;
        float score;
    };
    // Per radius and |dy|: how far |dx| reaches into the inside disc and
    // the surround ring of the contrast check (-1: none).
    struct RingSpans {
        int v = 0;
        std::vector<int> in_hi, sur_lo, sur_hi;
    };

    void collect_edges(std::span<const float> plane);
    void vote(int r);
    void clear_slice(int r);
    void peaks(int r, std::span<const float> plane, std::vector<Candidate>& out);
    bool flat_disc(int x, int y, int r, std::span<const float> plane);
    bool rim(int x, int y, int r, std::span<const float> plane) const;
    const RingSpans& spans(int r);
    const std::vector<uint16_t>& slice(int r) const { return slices_[static_cast<std::size_t>(r % 3)]; }

    uint32_t w_, h_;
    int rmin_, rmax_;
    std::vector<Edge> edges_;
    std::array<std::vector<uint16_t>, 3> slices_;
    std::array<std::vector<uint32_t>, 3> crossers_;  // cells that reached the peak floor
    std::array<std::vector<uint32_t>, 3> touched_;   // voted cells, kept while votes are sparse
    bool sparse_ = false;
    std::vector<RingSpans> spans_;                    // by r - rmin, built on first use
    std::array<float, 24> cos_{}, sin_{};
};

}  // namespace engine::touch_detect
