#include "engine/scene/Globals.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine::globals_test {
namespace {

struct Member {
    const char* name;
    std::size_t offset;
    std::size_t size;
};

#define MEMBER(m) Member{#m, offsetof(Globals, m), sizeof(Globals::m)}

// The uniform block as the shaders declare it: name, byte offset, byte size.
TEST(Globals, EveryMemberSitsAtItsShaderOffset) {
    const Member expected[] = {
        {"view_proj", 0, 64},        {"model", 64, 64},          {"cam_pos", 128, 16},
        {"light_dir", 144, 16},      {"bg_top", 160, 16},        {"bg_bottom", 176, 16},
        {"screen_uv", 192, 16},      {"phone", 208, 16},         {"shadow", 224, 16},
        {"resolution", 240, 16},     {"bg_params", 256, 16},     {"style", 272, 16},
        {"mirror", 288, 64},         {"refl", 352, 16},          {"touches", 368, 256},
        {"censor", 624, 512},        {"censor_params", 1136, 16}, {"touch_params", 1152, 16},
        {"ripple_color", 1168, 16},  {"env", 1184, 16},          {"inv_view_proj", 1200, 64},
        {"inv_model", 1264, 64},     {"dof", 1328, 16},          {"bloom", 1344, 16},
        {"post", 1360, 16},          {"pattern", 1376, 16},      {"pattern_color", 1392, 16},
        {"bg_video", 1408, 16},      {"clay", 1424, 16},         {"shadow_tint", 1440, 16},
        {"device_glow", 1456, 16},   {"shadow_geo", 1472, 16},   {"pointer", 1488, 16},
        {"laptop", 1504, 16},        {"laptop_hinge", 1520, 16}, {"highlight", 1536, 32},
        {"highlight_fx", 1568, 32},  {"highlight_color", 1600, 32}, {"bg_motion", 1632, 16},
        {"bg_view", 1648, 16},       {"face", 1664, 16},         {"face_style", 1680, 16},
        {"face_ring", 1696, 16},     {"bg_grad", 1712, 16},      {"bg_blend_color", 1728, 16},
        {"lid", 1744, 16},           {"lid_slide", 1760, 16},    {"env_bg", 1776, 16},
        {"stage_model", 1792, 64},   {"stage", 1856, 16},        {"light_vp", 1872, 64},
    };
    const Member actual[] = {
        MEMBER(view_proj),     MEMBER(model),         MEMBER(cam_pos),        MEMBER(light_dir),
        MEMBER(bg_top),        MEMBER(bg_bottom),     MEMBER(screen_uv),      MEMBER(phone),
        MEMBER(shadow),        MEMBER(resolution),    MEMBER(bg_params),      MEMBER(style),
        MEMBER(mirror),        MEMBER(refl),          MEMBER(touches),        MEMBER(censor),
        MEMBER(censor_params), MEMBER(touch_params),  MEMBER(ripple_color),   MEMBER(env),
        MEMBER(inv_view_proj), MEMBER(inv_model),     MEMBER(dof),            MEMBER(bloom),
        MEMBER(post),          MEMBER(pattern),       MEMBER(pattern_color),  MEMBER(bg_video),
        MEMBER(clay),          MEMBER(shadow_tint),   MEMBER(device_glow),    MEMBER(shadow_geo),
        MEMBER(pointer),       MEMBER(laptop),        MEMBER(laptop_hinge),   MEMBER(highlight),
        MEMBER(highlight_fx),  MEMBER(highlight_color), MEMBER(bg_motion),    MEMBER(bg_view),
        MEMBER(face),          MEMBER(face_style),    MEMBER(face_ring),      MEMBER(bg_grad),
        MEMBER(bg_blend_color), MEMBER(lid),          MEMBER(lid_slide),      MEMBER(env_bg),
        MEMBER(stage_model),   MEMBER(stage),         MEMBER(light_vp),
    };
    static_assert(std::size(expected) == std::size(actual));
    std::size_t end = 0;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].offset, expected[i].offset);
        EXPECT_EQ(actual[i].size, expected[i].size);
        EXPECT_EQ(actual[i].offset, end) << "members follow each other without gaps";
        end = actual[i].offset + actual[i].size;
    }
    EXPECT_EQ(end, 1936u);
    EXPECT_EQ(sizeof(Globals), 1936u);
}

TEST(Globals, IsPlainBytesForTheUniformBuffer) {
    static_assert(std::is_trivially_copyable_v<Globals>);
    static_assert(std::is_standard_layout_v<Globals>);
    Globals g;
    g.light_vp.cols[3].w = 7.5f;
    unsigned char bytes[sizeof(Globals)];
    std::memcpy(bytes, &g, sizeof g);
    float last;
    std::memcpy(&last, bytes + 1932, 4);
    EXPECT_EQ(last, 7.5f);
}

}  // namespace
}  // namespace engine::globals_test
