#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/geometry/Keyboard.h"
#include "engine/geometry/Laptop.h"
#include "engine/keyfont/Filled.h"
#include "engine/keyfont/StrokeFont.h"
#include "support/MeshCheck.h"

namespace key_lettering_test {

using namespace engine::laptop;
using engine::keyfont::Filled;
using engine::mesh::Mesh;
using engine::mesh::Vec3;
using engine::mesh::Vertex;

namespace {

const Surface INK{3, {0.97f, 0.97f, 0.98f}, {0, 0.65f}};

// Letters as boxes one unit wide and one cap high: sizes and places can be
// read straight off the mesh.
int box_calls = 0;
std::optional<Filled> boxes(std::string_view text) {
    ++box_calls;
    const auto n = static_cast<float>(text.size());
    return Filled{{{0, 0}, {n, 0}, {n, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}, n};
}

std::optional<Filled> no_fonts(std::string_view) { return std::nullopt; }

KeyLegend legend(KeyLegend::Kind kind, std::string first = {}, std::string second = {}) {
    return {kind, std::move(first), std::move(second)};
}

// Lying flat: legend x is device x, legend y is device y, distance runs down.
BaseFrame flat_frame() { return {{0, 0, 0}, {0, -1, 0}, {0, 0, 1}}; }

}  // namespace

TEST(KeyLettering, FilledTextIsPlacedScaledAndTwoSided) {
    Lettering lettering(boxes);
    const engine::mesh::Affine place =
        engine::mesh::Affine::from_quat(engine::mesh::Quat::axis_angle({1, 0, 0}, 0.5f), {1, 2, 3});
    Mesh m;
    lettering.text(m, "abc", place, INK, 0.5f, 0.1f, -0.2f);
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 1, 0, 2, 3, 0, 3, 2}));
    EXPECT_EQ(m.vertices[2].pos, place.point({0.1f + 0.5f * 3, -0.2f + 0.5f, 0}));
    EXPECT_EQ(m.vertices[0].normal, engine::mesh::normalize_or_zero(place.az));
    EXPECT_EQ(m.vertices[0].material, 3.0f);
    EXPECT_FLOAT_EQ(lettering.text_width("abc", 0.5f), 1.5f);
    meshcheck::Rules r;
    r.two_sided = true;
    EXPECT_TRUE(meshcheck::valid_mesh(m, r));
}

TEST(KeyLettering, IconsAndMissingFontsUseStrokes) {
    box_calls = 0;
    Lettering lettering(boxes);
    // An icon never asks the fonts; its width is the stroke font's.
    const std::string icon = "\uE00E";
    EXPECT_FLOAT_EQ(lettering.text_width(icon, 0.6f), 0.6f * engine::keyfont::line(icon).width / 6.0f);
    EXPECT_EQ(box_calls, 0);

    // Measured and drawn: the fonts are asked once.
    Mesh once;
    lettering.text_width("tab", 1.0f);
    lettering.text(once, "tab", {}, INK, 1.0f, 0, 0);
    EXPECT_EQ(box_calls, 1);

    // A zero-length stroke (the caps lock dot) draws a square of side 2h,
    // h = size / 6 x 0.34 / 2 for an icon.
    Mesh dot;
    lettering.text(dot, icon, {}, INK, 6.0f, 0, 0);
    ASSERT_EQ(dot.vertices.size(), 4u);
    const meshcheck::Box b = meshcheck::bounds(dot);
    EXPECT_NEAR(b.lo.x, 0.5f - 0.17f, 1e-6f);
    EXPECT_NEAR(b.hi.x, 0.5f + 0.17f, 1e-6f);
    EXPECT_NEAR(b.lo.y, 5.3f - 0.17f, 1e-6f);
    EXPECT_NEAR(b.hi.y, 5.3f + 0.17f, 1e-6f);
    EXPECT_EQ(dot.indices.size(), 12u);

    // Plain text without fonts: thicker strokes (0.62), lengthened at both ends.
    Lettering bare(no_fonts);
    Mesh dash;
    bare.text(dash, "-", {}, INK, 6.0f, 1.0f, 0);
    const meshcheck::Box d = meshcheck::bounds(dash);
    EXPECT_NEAR(d.lo.x, 1.0f + 0.2f - 0.31f, 1e-6f);
    EXPECT_NEAR(d.hi.x, 1.0f + 2.3f + 0.31f, 1e-6f);
    EXPECT_NEAR(d.hi.y - d.lo.y, 0.62f, 1e-6f);
    EXPECT_FLOAT_EQ(bare.text_width("-", 6.0f), engine::keyfont::line("-").width);

    // Nothing drawable adds nothing.
    Mesh none;
    bare.text(none, " ", {}, INK, 1.0f, 0, 0);
    bare.text(none, "", {}, INK, 1.0f, 0, 0);
    EXPECT_TRUE(none.vertices.empty());
}

TEST(KeyLettering, RingAndDisc) {
    Mesh ring_mesh;
    ring(ring_mesh, engine::mesh::Affine::translation({1, 1, 0}), INK, 0.2f, 0.04f);
    ASSERT_EQ(ring_mesh.vertices.size(), 96u);
    EXPECT_EQ(ring_mesh.indices.size(), 3u * 4 * 48);
    for (size_t i = 0; i < 96; ++i) {
        const Vec3 p = ring_mesh.vertices[i].pos - Vec3{1, 1, 0};
        EXPECT_NEAR(engine::mesh::length(p), i % 2 == 0 ? 0.18f : 0.22f, 1e-6f);
    }
    meshcheck::Rules r;
    r.two_sided = true;
    EXPECT_TRUE(meshcheck::valid_mesh(ring_mesh, r));
    // Width twice the radius: the inner points meet at the centre.
    Mesh disc;
    ring(disc, {}, INK, 0.1f, 0.2f);
    for (size_t i = 0; i < disc.vertices.size(); i += 2) EXPECT_EQ(disc.vertices[i].pos, (Vec3{0, 0, 0}));
    EXPECT_TRUE(meshcheck::valid_mesh(disc, r));
}

// Sizes and places of the legends, read off boxed letters.
TEST(KeyLettering, LegendSizesAndPlaces) {
    const float k = 0.1f;
    const float m = 0.105f * k;
    struct Case {
        KeyLegend legend;
        float width;          // in K
        float x0, x1, height;  // of the first text drawn
    };
    const float hw15 = (1.5f * k - 0.104f * k) / 2.0f;
    const float room = 2.0f * hw15 - 0.21f * k;  // what a too-long word is shrunk to
    const float hw175 = (1.75f * k - 0.104f * k) / 2.0f;
    const Case cases[] = {
        // A word that fits keeps 0.15 K, set at the left margin.
        {legend(KeyLegend::Kind::Word, "tab"), 1.5f, m - hw15, m - hw15 + 3 * 0.15f * k, 0.15f * k},
        // A long word is shrunk to fill the room between the margins exactly.
        {legend(KeyLegend::Kind::Word, "abcdefghij"), 1.5f, m - hw15, m - hw15 + room, 0.15f * k * room / (10 * 0.15f * k)},
        // Set at the right, 1.2 margins in.
        {legend(KeyLegend::Kind::WordRight, "ret"), 1.75f, hw175 - 1.2f * m - 3 * 0.15f * k, hw175 - 1.2f * m, 0.15f * k},
        // "caps lock" is never fitted, even where it does not fit.
        {legend(KeyLegend::Kind::CapsLock), 1.0f, m - (k - 0.104f * k) / 2.0f, m - (k - 0.104f * k) / 2.0f + 9 * 0.15f * k,
         0.15f * k},
        // A letter: 0.235 K, centred.
        {legend(KeyLegend::Kind::Letter, "Q"), 1.0f, -0.1175f * k, 0.1175f * k, 0.235f * k},
    };
    for (const Case& c : cases) {
        Lettering lettering(boxes);
        Mesh mesh;
        Keyboard kb(mesh, flat_frame(), k, lettering);
        kb.key(0, 0, c.width * k, k, c.legend);
        // The first text drawn: the first four ink vertices.
        Mesh first;
        for (const Vertex& v : mesh.vertices)
            if (v.color == INK.color && first.vertices.size() < 4) first.vertices.push_back(v);
        const meshcheck::Box b = meshcheck::bounds(first);
        EXPECT_NEAR(b.lo.x, c.x0, 1e-6f) << c.legend.first;
        EXPECT_NEAR(b.hi.x, c.x1, 1e-6f) << c.legend.first;
        EXPECT_NEAR(b.hi.y - b.lo.y, c.height, 1e-6f) << c.legend.first;
        EXPECT_FLOAT_EQ(b.lo.z, keys::LEGEND_HEIGHT);
    }
}

TEST(KeyLettering, PairsDrawDigitsLarger) {
    const float k = 0.1f;
    for (const auto& [upper, lower, su, sl] : {std::tuple{"!", "1", 0.15f, 0.215f}, std::tuple{"{", "[", 0.17f, 0.17f}}) {
        Lettering lettering(boxes);
        Mesh mesh;
        Keyboard(mesh, flat_frame(), k, lettering).key(0, 0, k, k, legend(KeyLegend::Kind::Pair, upper, lower));
        std::vector<Vertex> ink;
        for (const Vertex& v : mesh.vertices)
            if (v.color == INK.color) ink.push_back(v);
        ASSERT_EQ(ink.size(), 8u);
        // Upper: baseline 0.175 K - s / 2; lower: -0.16 K - s / 2; both centred.
        EXPECT_NEAR(ink[0].pos.y, 0.175f * k - su * k / 2.0f, 1e-6f);
        EXPECT_NEAR(ink[2].pos.y - ink[0].pos.y, su * k, 1e-6f);
        EXPECT_NEAR(ink[4].pos.y, -0.16f * k - sl * k / 2.0f, 1e-6f);
        EXPECT_NEAR(ink[6].pos.y - ink[4].pos.y, sl * k, 1e-6f);
        EXPECT_NEAR(ink[4].pos.x + ink[5].pos.x, 0.0f, 1e-6f);
    }
}

TEST(KeyLettering, SensorKey) {
    const float k = 0.1f;
    Lettering lettering(boxes);
    Mesh mesh;
    Keyboard(mesh, flat_frame(), k, lettering).key(0, 0, k, k, legend(KeyLegend::Kind::Sensor));
    const float q = 0.6f * (k - 0.104f * k) / 2.0f;
    float disc = 0, ring_in = 1, ring_out = 0;
    for (const Vertex& v : mesh.vertices) {
        const float r = std::hypot(v.pos.x, v.pos.y);
        if (v.color == keys::SENSOR_DISC.color) {
            disc = std::fmax(disc, r);
            EXPECT_FLOAT_EQ(v.pos.z, keys::LEGEND_HEIGHT);
        } else if (v.color == keys::SENSOR_RING.color) {
            ring_in = std::fmin(ring_in, r), ring_out = std::fmax(ring_out, r);
            EXPECT_NEAR(v.pos.z, keys::LEGEND_HEIGHT + 0.00002f, 1e-7f);
        }
    }
    EXPECT_NEAR(disc, q, 1e-6f);
    EXPECT_NEAR(ring_in, q - mm(0.11f), 1e-6f);
    EXPECT_NEAR(ring_out, q + mm(0.11f), 1e-6f);
}

// Without any fonts every legend falls back to the stroke font.
TEST(KeyLettering, KeyboardWithoutFonts) {
    const auto dims = engine::mesh::PhoneDims::for_device(false, engine::DeviceSize::laptop, 1.6f, 0.1f);
    Lettering bare(no_fonts);
    const Mesh m = body(dims, engine::DeviceColor::silver, false, bare);
    Lettering fonts;
    const Mesh lettered = body(dims, engine::DeviceColor::silver, false, fonts);
    int strokes = 0;
    for (const Vertex& v : m.vertices) strokes += v.color == INK.color;
    EXPECT_GT(strokes, 1000);
    EXPECT_EQ(strokes % 4, 0);  // quads only
    // The caps are the same either way.
    int caps = 0, caps_lettered = 0;
    for (const Vertex& v : m.vertices) caps += v.color == keys::KEY.color;
    for (const Vertex& v : lettered.vertices) caps_lettered += v.color == keys::KEY.color;
    EXPECT_EQ(caps, caps_lettered);
    if (engine::keyfont::filled("esc")) {
        EXPECT_NE(m, lettered);  // the fonts fill the words
    }
    meshcheck::Rules r;
    r.two_sided = true;
    r.flipped_allowed = 72;
    EXPECT_TRUE(meshcheck::valid_mesh(m, r));

    // Four arrowheads of three points each; the up arrow in the back half of
    // the row, the others in the front half.
    const float k = 0.1f;
    Lettering lettering(boxes);
    Mesh keyboard;
    Keyboard(keyboard, flat_frame(), k, lettering).build();
    const float x0 = 4.25f * k, back = -(keys::FIRST_ROW + 5.0f * k), middle = back - 0.5f * k;
    int heads = 0, up = 0, middle_column = 0;
    for (const Vertex& v : keyboard.vertices) {
        if (v.color != INK.color || v.pos.x < x0 || v.pos.y > back) continue;
        ++heads;
        if (v.pos.x > x0 + k && v.pos.x < x0 + 2 * k) {
            ++middle_column;
            up += v.pos.y > middle;
        }
    }
    EXPECT_EQ(heads, 12);
    EXPECT_EQ(middle_column, 6);
    EXPECT_EQ(up, 3);
}

// Words of one character, of nothing drawable, or empty still give a finite
// legend: the fitted size never divides by a zero width.
TEST(KeyLettering, ShortAndEmptyWords) {
    for (FilledSource source : {FilledSource(boxes), FilledSource(no_fonts)}) {
        for (const char* word : {"x", " ", "", "\u2318"}) {
            Lettering lettering(source);
            Mesh mesh;
            Keyboard kb(mesh, flat_frame(), 0.1f, lettering);
            kb.key(0, 0, 0.15f, 0.1f, legend(KeyLegend::Kind::Word, word));
            kb.key(0, 0, 0.15f, 0.1f, legend(KeyLegend::Kind::WordRight, word));
            kb.key(0, 0, 0.15f, 0.1f, legend(KeyLegend::Kind::Modifier, word, word));
            meshcheck::Rules r;
            r.two_sided = true;
            EXPECT_TRUE(meshcheck::valid_mesh(mesh, r)) << word;
        }
    }
}

}  // namespace key_lettering_test
