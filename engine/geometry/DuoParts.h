#pragma once
// Shared between the foldable body and its hardware: the body's finishes and
// the placements of its parts.
#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/DuoBuilder.h"
#include "engine/geometry/FoldState.h"

namespace engine::duo::parts {

struct Finishes {
    Finish rail, frosted, plateau, button, bezel, seam, mirror, spine;
};
Finishes finishes_for(DeviceColor colour);

inline constexpr Finish GLASS{0, 0, 1, {0, 0, 0}, 0};
inline constexpr Finish FRONT{1.0f, 0.6f, 3, {0.0016f, 0.0016f, 0.0019f}, 0};
inline constexpr Finish HOLE{0, 0.85f, 3, {0.004f, 0.004f, 0.004f}, 0};
inline constexpr Finish ZERO{0, 0, 0, {0, 0, 0}, 0};

// Placements of one fold state, in the posed phone's space.
struct Frames {
    mesh::Affine state, left, right;
    // A frame inside a leaf: local (u, v, w) lands at o + u a + v b + w c.
    static mesh::Affine edge(const mesh::Affine& leaf, Vec3 o, Vec3 a, Vec3 b, Vec3 c) {
        return leaf.then(mesh::Affine{a, b, c, o});
    }
    mesh::Affine left_bottom_edge() const;
    mesh::Affine left_top_edge() const;
    mesh::Affine right_back() const;
    mesh::Affine right_outer_edge() const;
    mesh::Affine right_top_edge() const;
    mesh::Affine right_bottom_edge() const;
    mesh::Affine spine() const;
};
Frames frames_for(const FoldState& state);

void left_leaf_hardware(Builder& b, const Frames& fr, const Finishes& f);
void right_leaf_hardware(Builder& b, const Frames& fr, const Finishes& f, bool logo);

// The brand mark's two outlines, in the right back frame.
std::vector<Vec2> logo_body();
std::vector<Vec2> logo_leaf();

}  // namespace engine::duo::parts
