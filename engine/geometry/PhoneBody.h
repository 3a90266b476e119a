#pragma once
// The detailed body of every phone and tablet that is not drawn flat: a metal
// frame, a domed front glass and a closed back shared by all, the hardware of
// one of three families (pro phone, Android phone, tablet) and the frame's
// antenna bands.
#include <array>

#include "engine/geometry/DeviceKinds.h"
#include "engine/geometry/HardwareBuilder.h"
#include "engine/geometry/PhoneDims.h"

namespace engine::hardware {

enum class Family : uint8_t { pro_phone, android_phone, tablet };

// The front cover glass; its red of 1 marks a phone's border for the shader.
inline constexpr Finish FRONT_GLASS{0, 0, mesh::material::GLASS, {1, 0, 0}, 0};

// Frame colour F and back colour B of a device colour on a size.
struct BodyColours {
    Vec3 frame, back;
    friend constexpr bool operator==(const BodyColours&, const BodyColours&) = default;
};
BodyColours body_colours(DeviceSize size, DeviceColor colour);

// The body's eight finishes. A tall (phone) screen gets the size's frame
// metal and a frosted-glass back; a tablet screen keeps a blasted metal body.
std::array<Finish, 8> body_palette(DeviceSize size, DeviceColor colour, bool tall);

// Which hardware a body gets: tablet for a tablet-shaped screen, else by size.
Family family_of(const mesh::PhoneDims& dims);

// The shape every family works from, in the family's upright frame.
struct BodyFrame {
    const mesh::PhoneDims* dims = nullptr;
    float L = 1;            // long half extent of the body
    float S = 1;            // short half extent
    float t = 0;            // extent of one squircle corner along the sides
    bool landscape = false;
    mesh::Affine frame;     // x and y scaled by L, turned a quarter for landscape
    mesh::Affine turn;      // the quarter turn alone (identity when portrait)

    // Keeps a pointer to `dims`, which must outlive the frame.
    static BodyFrame of(const mesh::PhoneDims& dims);
    static BodyFrame of(const mesh::PhoneDims&&) = delete;

    // The frame moved to one of its own points.
    mesh::Affine at(Vec3 p) const { return frame.then(mesh::Affine::translation(p)); }
    // Turned half a turn about y onto the back face: x runs the other way and
    // z points out of the back.
    mesh::Affine back() const;
};

// island: the look's island width, height and vertical place (fractions of
// the screen; zeros when none was measured).
mesh::Mesh detailed_body_island(const mesh::PhoneDims& dims, DeviceColor colour, bool logo,
                                std::array<float, 3> island);

// A circle of n outline entries of radius r, starting at angle 0.
mesh::Outline circle(int n, float r);

// A placement scaled by s in all three axes about its origin.
inline mesh::Affine scaled(const mesh::Affine& a, float s) { return a.then({{s, 0, 0}, {0, s, 0}, {0, 0, s}, {}}); }

}  // namespace engine::hardware
