// Device models from glTF: parts by name, logos, traversal, normalisation,
// dimensions, and every refusal with its text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "GlbBuilder.h"
#include "engine/model/DeviceModel.h"
#include "support/MeshCheck.h"

namespace from_glb_test {

namespace {

using engine::model::DeviceModel;
using engine::model::ModelErrorKind;
using engine::mesh::Vec3;
using glbtest::Glb;
using glbtest::json;
using glbtest::Part;

engine::model::ModelResult build(const Glb& g) { return DeviceModel::from_glb(g.bytes()); }

std::string error_text(const Glb& g) {
    auto r = build(g);
    return r ? std::string("(built)") : r.error().text;
}

// Sets MODEL_DEBUG for one scope.
class DebugEnv {
public:
    explicit DebugEnv(const char* value) { ::setenv("MODEL_DEBUG", value, 1); }
    ~DebugEnv() { ::unsetenv("MODEL_DEBUG"); }
};

TEST(ModelFromGlb, PhoneIsNormalisedAroundItsScreen) {
    auto r = build(glbtest::phone());
    ASSERT_TRUE(r) << r.error().text;
    const DeviceModel& m = *r;
    // The screen is 0.1 above the body's middle: its centre goes to the origin
    // and the body reaches 1.1 below it.
    const engine::mesh::PhoneDims& d = m.dims;
    EXPECT_FLOAT_EQ(d.half_w, 0.5f);
    EXPECT_FLOAT_EQ(d.half_h, 1.1f);
    EXPECT_FLOAT_EQ(d.corner_r, 0.2f);
    EXPECT_FLOAT_EQ(d.half_depth, 0.05f);
    EXPECT_EQ(d.edge_r, 0.0f);
    EXPECT_FLOAT_EQ(d.screen_half_w, 0.45f);
    EXPECT_FLOAT_EQ(d.screen_half_h, 0.8f);
    EXPECT_FLOAT_EQ(d.bezel, 1.1f - 0.8f);
    EXPECT_FLOAT_EQ(d.screen_z, 0.052f);
    EXPECT_EQ(d.scale, 1.0f);
    EXPECT_EQ(d.centre_y, 0.0f);
    EXPECT_FALSE(d.flat);
    EXPECT_FALSE(d.laptop);
    EXPECT_EQ(d.size, engine::DeviceSize::pro);
    EXPECT_FLOAT_EQ(m.screen_aspect, 0.45f / 0.8f);
    EXPECT_FALSE(m.picture);

    EXPECT_EQ(m.body.vertices.size(), 24u);
    EXPECT_EQ(m.screen.vertices.size(), 4u);
    meshcheck::Rules rules;
    EXPECT_TRUE(meshcheck::valid_mesh(m.body, rules));
    EXPECT_TRUE(meshcheck::valid_mesh(m.screen, rules));
    for (const auto& v : m.body.vertices) {
        EXPECT_EQ(v.material, 3.0f);
        EXPECT_EQ(v.uv, (engine::mesh::Vec2{0, 0}));
        EXPECT_EQ(v.color, (Vec3{0.5f, 0.25f, 1}));
        EXPECT_EQ(v.pbr, (engine::mesh::Vec2{0.75f, 0.5f}));
    }
    for (const auto& v : m.screen.vertices) {
        EXPECT_EQ(v.material, 1.0f);
        EXPECT_FLOAT_EQ(v.pos.z, 0.052f);
        EXPECT_EQ(v.pbr, (engine::mesh::Vec2{0, 0.1f}));
    }
    EXPECT_EQ(m.screen.vertices[0].uv, (engine::mesh::Vec2{0, 1}));  // the file's own uv
    const meshcheck::Box b = meshcheck::bounds(m.body);
    EXPECT_FLOAT_EQ(b.lo.y, -1.1f);
    EXPECT_FLOAT_EQ(b.hi.y, 0.9f);
}

TEST(ModelFromGlb, ScaleOfTheFileDoesNotMatter) {
    auto big = build(glbtest::phone(70));
    auto small = build(glbtest::phone(0.07f));
    ASSERT_TRUE(big && small);
    ASSERT_EQ(big->body.vertices.size(), small->body.vertices.size());
    for (size_t i = 0; i < big->body.vertices.size(); ++i) {
        const Vec3 a = big->body.vertices[i].pos, b = small->body.vertices[i].pos;
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
    EXPECT_NEAR(big->dims.half_h, 1.1f, 1e-5f);
    EXPECT_NEAR(small->dims.screen_half_w, 0.45f, 1e-5f);
}

TEST(ModelFromGlb, ScreenIsChosenByMaterialNameThenMeshName) {
    struct Case {
        std::optional<std::string> mesh, material;
        bool screen;
    };
    const Case cases[] = {
        {"Body", "Screen Glass", true},   // the material decides first
        {"Phone_SCREEN", std::nullopt, true},
        {"Display", "Glass", false},
        {std::nullopt, "lcd screen", true},
    };
    for (const Case& c : cases) {
        Glb g;
        g.part("Body", "Frame", Part{}.box({0, 0, 0}, {0.5f, 1, 0.05f}));
        json prim = g.primitive(Part{}.rect({0, 0, 0.05f}, {0.4f, 0, 0}, {0, 0.9f, 0}));
        if (c.material) prim["material"] = g.material(c.material);
        // The node's own name plays no part.
        g.node("Screen", g.mesh(c.mesh, {prim}));
        g.scene_of_all_roots();
        auto r = build(g);
        if (c.screen) {
            ASSERT_TRUE(r) << r.error().text;
            EXPECT_EQ(r->screen.vertices.size(), 4u);
        } else {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().kind, ModelErrorKind::no_screen);
        }
    }
}

// A back panel (grey, facing -z) and a logo just behind it.
Glb with_logo(std::optional<std::string> node_name, std::optional<std::string> mesh_name,
              std::optional<std::string> logo_material = std::nullopt, bool back_faces_back = true) {
    Glb g = glbtest::phone();
    const int panel = g.material("Back", {0.2f, 0.3f, 0.4f, 1}, 0.25f, 0.125f);
    const int logo_mat = g.material(logo_material, {1, 0, 0, 1}, 1, 1);
    // Far away from the logo, so only the box's own back face could compete.
    g.part("Panel", "Panel", Part{}.rect({0, 0, -0.052f}, {back_faces_back ? -0.4f : 0.4f, 0, 0}, {0, 0.9f, 0}),
           panel);
    g.part(node_name, mesh_name, Part{}.rect({0, 0.3f, -0.053f}, {-0.1f, 0, 0}, {0, 0.1f, 0}), logo_mat);
    g.doc["scenes"] = json::array();
    g.scene_of_all_roots();
    return g;
}

TEST(ModelFromGlb, LogoTakesTheNearestBackPanelMaterial) {
    testing::internal::CaptureStderr();
    auto r = build(with_logo("Brand Logo", "Mesh.012"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // no MODEL_DEBUG: no line
    ASSERT_TRUE(r) << r.error().text;
    // The last root (the logo) is walked first: its four vertices come first.
    for (uint32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(r->body.vertices[v].color, (Vec3{0.2f, 0.3f, 0.4f}));
        EXPECT_EQ(r->body.vertices[v].pbr, (engine::mesh::Vec2{0.25f, 0.125f}));
    }
}

TEST(ModelFromGlb, LogoIsNamedByMeshOrNodeNotByMaterial) {
    for (const auto& [node, mesh, logo] :
         {std::tuple<const char*, const char*, bool>{"Part", "LOGO", true}, {"logo", "Mesh", true},
          {"Part", "Mesh", false}}) {
        auto r = build(with_logo(node, mesh, "Logo"));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body.vertices[0].color, logo ? (Vec3{0.2f, 0.3f, 0.4f}) : (Vec3{1, 0, 0})) << node << mesh;
    }
}

TEST(ModelFromGlb, DebugLineNamesTheLogoRangeAndItsNewMaterial) {
    const DebugEnv env("");
    testing::internal::CaptureStderr();
    auto r = build(with_logo("Brand Logo", "Mesh.012"));
    ASSERT_TRUE(r);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[model] logo 0..4 takes colour [0.2, 0.3, 0.4] pbr [0.25, 0.125]\n");
}

TEST(ModelFromGlb, DebugValueThatIsNotUnicodeWritesNothing) {
    const DebugEnv env("\xFF\xFE");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(build(with_logo("Brand Logo", "Mesh.012")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ModelFromGlb, LogoWithoutBackwardFacingTriangleKeepsItsColour) {
    const DebugEnv env("1");
    Glb g;
    g.part("Body", "Body", Part{}.rect({0, 0, 0}, {0.5f, 0, 0}, {0, 1, 0}));  // faces +z only
    g.part("Logo", "Logo", Part{}.rect({0, 0, -0.01f}, {-0.1f, 0, 0}, {0, 0.1f, 0}), g.material("Red", {1, 0, 0, 1}));
    g.part("S", "Screen", Part{}.rect({0, 0, 0.01f}, {0.4f, 0, 0}, {0, 0.9f, 0}));
    g.scene_of_all_roots();
    testing::internal::CaptureStderr();
    auto r = build(g);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(r);
    // The logo's own back face is not a candidate: its vertices lie in the logo.
    EXPECT_EQ(r->body.vertices[0].color, (Vec3{1, 0, 0}));
}

// Many logos over a grid of back panels, each a colour of its own: every logo
// takes the panel right in front of it, wherever it lies in the grid.
TEST(ModelFromGlb, ManyLogosEachTakeTheirNearestPanel) {
    Glb g = glbtest::phone();
    const int red = g.material("Red", {1, 0, 0, 1});
    constexpr int N = 12;
    const auto centre = [](int i) { return -0.3f + 0.05f * static_cast<float>(i) + 0.025f; };
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            const int m = g.material("Panel", {float(i) / N, float(j) / N, 0.5f, 1});
            g.part("Panel", "Panel", Part{}.rect({centre(i), centre(j), -0.052f}, {-0.02f, 0, 0}, {0, 0.02f, 0}), m);
            if ((i * 7 + j * 3) % 4 == 0)
                g.part("Logo", "Logo", Part{}.rect({centre(i), centre(j), -0.06f}, {-0.005f, 0, 0}, {0, 0.005f, 0}),
                       red);
        }
    }
    g.doc["scenes"] = json::array();
    g.scene_of_all_roots();
    auto r = build(g);
    ASSERT_TRUE(r) << r.error().text;
    // Normalising keeps z order: the panels lie in one plane, the logos in one behind it.
    const auto& verts = r->body.vertices;
    float panel_z = INFINITY, logo_z = INFINITY;
    for (const auto& v : verts) logo_z = std::fmin(logo_z, v.pos.z);
    for (const auto& v : verts)
        if (v.pos.z > logo_z + 1e-4f) panel_z = std::fmin(panel_z, v.pos.z);
    int logos = 0;
    for (const auto& v : verts) {
        if (std::fabs(v.pos.z - logo_z) > 1e-5f) continue;
        ++logos;
        const engine::mesh::Vertex* nearest = nullptr;
        for (const auto& p : verts) {
            if (std::fabs(p.pos.z - panel_z) > 1e-5f) continue;
            if (!nearest || std::hypot(p.pos.x - v.pos.x, p.pos.y - v.pos.y) <
                                std::hypot(nearest->pos.x - v.pos.x, nearest->pos.y - v.pos.y))
                nearest = &p;
        }
        ASSERT_NE(nearest, nullptr);
        EXPECT_EQ(v.color, nearest->color) << v.pos.x << " " << v.pos.y;
    }
    EXPECT_EQ(logos, 4 * 36);
}

TEST(ModelFromGlb, NodesAreWalkedDepthFirstWithTheirTransforms) {
    Glb g;
    const Part unit = Part{}.rect({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
    const int a = g.material("A", {1, 0, 0, 1}), b = g.material("B", {0, 1, 0, 1}), c = g.material("C", {0, 0, 1, 1});
    const int screen = g.node("S", g.mesh("Screen", {g.primitive(unit)}), {{"translation", {0, 0, 0.1f}}});
    const int child = g.node("Child", g.mesh("Child", {g.primitive(unit, c)}), {{"translation", {0, 2, 0}}});
    // Parent: scaled by 2 in y, turned a quarter about z, moved up 1.
    const int parent = g.node("Parent", g.mesh("Parent", {g.primitive(unit, b)}),
                              {{"children", {child}},
                               {"translation", {0, 1, 0}},
                               {"rotation", {0, 0, std::sin(0.785398f), std::cos(0.785398f)}},
                               {"scale", {1, 2, 1}}});
    const int first = g.node("First", g.mesh("First", {g.primitive(unit, a)}), {{"matrix", {1, 0, 0, 0, 0, 1, 0, 0,
                                                                                              0, 0, 1, 0, 0, -3, 0, 1}}});
    g.scene({first, parent, screen});
    auto r = build(g);
    ASSERT_TRUE(r) << r.error().text;
    // Order: the last root (screen) first, then parent, its child, then first.
    const auto& v = r->body.vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, (Vec3{0, 1, 0}));
    EXPECT_EQ(v[4].color, (Vec3{0, 0, 1}));
    EXPECT_EQ(v[8].color, (Vec3{1, 0, 0}));
    // Unnormalised centres: parent at y 1, child at parent x T(0, 2, 0) = y 1 + (-4, 0) turned... = (-4, 1);
    // first at y -3. The body spans y from -3.5 to 1.5 (child's extent), so k = 2 / 5.
    const float k = 2.0f / 5.0f;
    const Vec3 child_centre = (v[4].pos + v[6].pos) * 0.5f;
    EXPECT_NEAR(child_centre.x, -4 * k, 1e-5f);
    EXPECT_NEAR(child_centre.y, 1 * k, 1e-5f);
    // Normals stay unit and follow the turn (rects face +z, turn about z keeps that).
    for (const auto& vert : v) EXPECT_NEAR(vert.normal.z, 1.0f, 1e-6f);
}

TEST(ModelFromGlb, NonUniformScaleKeepsNormalsPerpendicular) {
    Glb g;
    Part slanted;
    // A face whose normal is -(1, 1, 0)/sqrt 2, in the plane x + y = 0.
    slanted.rect({0, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0.5f, 0});
    const int body = g.node("Body", g.mesh("Body", {g.primitive(slanted)}), {{"scale", {1, 3, 1}}});
    g.part("S", "Screen", Part{}.rect({0, 0, 1}, {0.4f, 0, 0}, {0, 0.9f, 0}));
    g.scene({body, 1});
    auto r = build(g);
    ASSERT_TRUE(r) << r.error().text;
    const auto& v = r->body.vertices;
    const Vec3 along = v[3].pos - v[0].pos;  // an edge of the scaled face
    EXPECT_NEAR(engine::mesh::dot(along, v[0].normal), 0.0f, 1e-6f);
    EXPECT_NEAR(engine::mesh::length(v[0].normal), 1.0f, 1e-6f);
}

TEST(ModelFromGlb, LinesPointsAndMissingTexcoordsAreTolerated) {
    Glb g = glbtest::phone();
    const Part line = Part{}.rect({0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0});
    json lines = g.primitive(line);
    lines["mode"] = 1;
    json points = g.primitive(line);
    points["mode"] = 0;
    const int extra = g.node("Extra", g.mesh("Wire", {lines, points}));
    Part flat;  // two triangles written out, without indices
    for (uint32_t i : line.index) {
        flat.pos.push_back(line.pos[i]);
        flat.normal.push_back(line.normal[i]);
    }
    const int bare = g.node("Bare", g.mesh("Screen2", {g.primitive(flat, std::nullopt, false, false)}));
    g.doc["scenes"][0]["nodes"].push_back(extra);
    g.doc["scenes"][0]["nodes"].push_back(bare);
    auto r = build(g);
    ASSERT_TRUE(r) << r.error().text;
    EXPECT_EQ(r->body.vertices.size(), 24u);
    // The bare screen part (walked first) has uv (0, 0) and indices 0 to 5.
    ASSERT_EQ(r->screen.vertices.size(), 10u);
    EXPECT_EQ(r->screen.vertices[2].uv, (engine::mesh::Vec2{0, 0}));
    EXPECT_EQ(std::vector<uint32_t>(r->screen.indices.begin(), r->screen.indices.begin() + 6),
              (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(ModelFromGlb, IncompleteTrailingTriangleIsDropped) {
    Glb g = glbtest::phone();
    Part four = Part{}.rect({0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0});
    four.index.resize(4);
    g.doc["meshes"][0]["primitives"].push_back(g.primitive(four));
    auto r = build(g);
    ASSERT_TRUE(r);
    // 36 indices of the box, then 3 of the four: the box's triangles stay aligned.
    ASSERT_EQ(r->body.indices.size(), 39u);
    EXPECT_TRUE(meshcheck::valid_mesh(r->body));
}

// Every refusal of a file that parses, with its exact text.
TEST(ModelFromGlb, RefusalsHaveTheirTexts) {
    const Part quad = Part{}.rect({0, 0, 0}, {0.5f, 0, 0}, {0, 1, 0});
    struct Case {
        const char* name;
        Glb glb;
        ModelErrorKind kind;
        std::string text;
    };
    std::vector<Case> cases;
    {
        Glb g;
        g.part("B", "Body", quad);
        cases.push_back({"no scene", g, ModelErrorKind::no_scene, "the file has no scene"});
    }
    for (const std::optional<std::string>& name : {std::optional<std::string>("Body"), std::optional<std::string>()}) {
        Glb g;
        json prim = g.primitive(quad);
        prim["attributes"].erase("NORMAL");
        g.node("B", g.mesh(name, {prim}));
        g.scene({0});
        cases.push_back({"no normals", g, ModelErrorKind::no_normals,
                         name ? "mesh Some(\"Body\") has no normals" : "mesh None has no normals"});
    }
    {
        Glb g;
        Part p = quad;
        p.normal.pop_back();
        g.part("B", "Body", p);
        g.scene({0});
        cases.push_back({"normals short", g, ModelErrorKind::count_mismatch,
                         "mesh Some(\"Body\") has 4 positions but 3 normals and 4 texture coordinates"});
    }
    {
        Glb g;
        Part p = quad;
        p.uv.resize(2);
        g.part("B", "Bo\"dy", p);
        g.scene({0});
        cases.push_back({"uv short", g, ModelErrorKind::count_mismatch,
                         "mesh Some(\"Bo\\\"dy\") has 4 positions but 4 normals and 2 texture coordinates"});
    }
    {
        Glb g;
        Part p = quad;
        p.index.back() = 4;
        g.part("B", "Body", p);
        g.scene({0});
        cases.push_back({"index", g, ModelErrorKind::index_past_end, "mesh Some(\"Body\") has an index past its 4 vertices"});
    }
    {
        Glb g;
        g.part("B", "Body", quad);
        g.scene({0});
        cases.push_back({"no screen", g, ModelErrorKind::no_screen,
                         "no screen: name the screen's mesh or material \"Screen\""});
    }
    {
        Glb g;
        g.part("S", "Screen", quad);
        g.scene({0});
        cases.push_back({"no body", g, ModelErrorKind::no_body, "the file has a screen but no body"});
    }
    {
        Glb g;
        g.part("B", "Body", Part{}.box({0, 0, 0}, {0.5f, 1, 0.05f}));
        g.part("S", "Screen", Part{}.rect({0, 1, 0}, {0.5f, 0, 0}, {0, 0, -0.05f}));  // in the XZ plane
        g.scene({0, 1});
        cases.push_back({"flat screen", g, ModelErrorKind::screen_not_front, "the screen is not facing the front (+Z)"});
    }
    {
        Glb g;
        g.part("B", "Body", Part{}.rect({0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}));  // no height
        g.part("S", "Screen", Part{}.rect({0, 0, 1}, {0.5f, 0, 0}, {0, 0.5f, 0}));
        g.scene({0, 1});
        cases.push_back({"flat body", g, ModelErrorKind::flat_body,
                         "the body has no height (its y extent is 0), so it cannot be scaled"});
    }
    for (const json& scale : {json{1, 1e39, 1}, json{1, 2e38, 1}}) {  // infinite; finite but 4e38 tall
        Glb g = glbtest::phone();
        g.doc["nodes"][0]["scale"] = scale;
        cases.push_back({"not finite", g, ModelErrorKind::not_finite,
                         "the model has positions that are not finite numbers or too large to scale"});
    }
    for (const Case& c : cases) {
        auto r = build(c.glb);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().kind, c.kind) << c.name;
        EXPECT_EQ(r.error().text, c.text) << c.name;
    }
}

TEST(ModelFromGlb, FirstFailingPrimitiveEndsTheBuild) {
    Glb g = glbtest::phone();
    json bad = g.primitive(Part{}.rect({0, 0, 0}, {0.5f, 0, 0}, {0, 1, 0}));
    bad["attributes"].erase("NORMAL");
    g.doc["meshes"][0]["primitives"].push_back(bad);  // after the body's good primitive
    EXPECT_EQ(error_text(g), "mesh Some(\"Body\") has no normals");
}

TEST(ModelFromGlb, DefaultSceneIsUsedElseTheFirst) {
    Glb g = glbtest::phone();
    g.doc["scenes"].push_back({{"nodes", json::array()}});
    EXPECT_TRUE(build(g));  // "scene" still names the phone
    g.doc["scene"] = 1;
    EXPECT_EQ(error_text(g), "no screen: name the screen's mesh or material \"Screen\"");
    g.doc.erase("scene");
    EXPECT_TRUE(build(g));
}

TEST(ModelFromGlb, BuffersWithUrisAreNeverRead) {
    // A binary file whose buffer points elsewhere: nothing readable, so no screen.
    Glb g = glbtest::phone();
    g.doc["buffers"] = json::array({{{"byteLength", g.bin.size()}, {"uri", "/etc/passwd"}}});
    EXPECT_EQ(error_text(g), "no screen: name the screen's mesh or material \"Screen\"");
    // Inline data counts as a URI too.
    g.doc["buffers"] = json::array({{{"byteLength", g.bin.size()}, {"uri", "data:application/octet-stream;base64,AAAA"}}});
    EXPECT_EQ(error_text(g), "no screen: name the screen's mesh or material \"Screen\"");
    // glTF JSON with its .bin beside it: the same.
    Glb text = glbtest::phone();
    json doc = text.doc;
    doc["buffers"] = json::array({{{"byteLength", text.bin.size()}, {"uri", "phone.bin"}}});
    const std::string s = doc.dump();
    EXPECT_EQ(DeviceModel::from_glb(std::vector<uint8_t>(s.begin(), s.end())).error().text,
              "no screen: name the screen's mesh or material \"Screen\"");
}

}  // namespace

}  // namespace from_glb_test
