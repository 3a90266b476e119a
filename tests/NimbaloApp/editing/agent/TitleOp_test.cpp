// The agent's titles: what a request reads as, what it refuses, and the one
// step it makes.
#include <gtest/gtest.h>

#include <fstream>

#include "../../model/ModelTestKit.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/TitleOp.h"

namespace nimbalo {
namespace {

using nlohmann::json;
using test::refusalText;

struct TitleRig {
    test::ModelRig rig;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("titleop-" + ostrel::Uuid::random().string());
    TitleOp::Ports ports;

    TitleRig() {
        std::filesystem::create_directories(dir);
        for (const char* name : {"wide.png", "square.png", "unknown.png"}) std::ofstream(dir / name) << "x";
        ports.fontFamilies = [] { return std::vector<std::string>{"Fira Sans"}; };
        ports.pictureAspect = [this](const std::filesystem::path& p) -> std::optional<double> {
            if (p == dir / "wide.png") return 2.0;
            if (p == dir / "square.png") return 1.0;
            return std::nullopt;
        };
    }
    ~TitleRig() { std::filesystem::remove_all(dir); }
    AppModel& m() { return rig.m(); }
    ostrel::Title added(json args) {
        args["op"] = "add";
        return TitleOp::read(m(), args, ports).titles.at(0);
    }
    json run(const json& args) { return TitleOp::run(rig.f(), args, "Claude"); }
};

// An agent's new title at a time starts out as the window's at that
// playhead: one default for both.
TEST(TitleOp, ANewTitleStartsAsTheWindowsAtThatTime) {
    for (double at : {0.0, 2.0, 8.5}) {
        TitleRig r;  // ten seconds of content, landscape
        r.rig.preview->timeValue = at;
        r.rig.f().items.addTitle();
        ASSERT_EQ(r.m().titles().size(), 1u) << at;
        const ostrel::Title window = r.m().titles().front();
        const ostrel::Title agent = r.added({{"text", "Hi"}, {"time", at}});
        EXPECT_EQ(agent.start, window.start) << at;
        EXPECT_EQ(agent.duration, window.duration) << at;
        EXPECT_EQ(agent.y, window.y) << at;
        EXPECT_EQ(agent.size, window.size) << at;
    }
}

TEST(TitleOp, ReadsAddedTitlesByTheKeysInTheirOrder) {
    TitleRig r;  // ten seconds of content, landscape
    struct Case {
        json args;
        std::function<bool(const ostrel::Title&)> holds;
        const char* what;
    } cases[] = {
        {{{"text", "Hi"}, {"time", 20}}, [](auto& t) { return std::abs(t.start - 9.7) < 1e-9 && std::abs(t.duration - 0.3) < 1e-9; }, "late start"},
        {{{"text", "Hi"}, {"time", 2}}, [](auto& t) { return t.start == 2 && t.duration == 3; }, "three seconds"},
        {{{"text", "  Hi "}}, [](auto& t) { return t.text == "  Hi " && t.y == 0.09f; }, "untrimmed, landscape y"},
        {{{"text", "Hi"}, {"y", 0.4}}, [](auto& t) { return t.y == 0.4f; }, "y overrides"},
        {{{"text", "Hi"}, {"font_size", 54}, {"size", 0.3}}, [](auto& t) { return t.size == float(0.05); }, "font_size wins"},
        {{{"text", "Hi"}, {"size", 0}, {"x", -1}}, [](auto& t) { return t.size == 0.01f && t.x == 0; }, "low clamps"},
        {{{"text", "Hi"}, {"size", 2}, {"x", "2"}}, [](auto& t) { return t.size == 0.5f && t.x == 1; }, "high clamps"},
        {{{"text", "Hi"}, {"layer", "3d"}}, [](auto& t) { return t.depth == ostrel::LayerDepth::scene; }, "3d"},
        {{{"text", "Hi"}, {"layer", "scene"}}, [](auto& t) { return t.depth == ostrel::LayerDepth::scene; }, "scene"},
        {{{"text", "Hi"}, {"animation_in", "pop-words"}, {"animation_out", "popWords"}},
         [](auto& t) { return t.animIn == ostrel::TextAnim::popWords && t.animOut == ostrel::TextAnim::popWords; }, "both names"},
        {{{"text", "Hi"}, {"font", "SF Pro Rounded"}}, [](auto& t) { return t.font == "SF Pro Rounded"; }, "aliased font"},
        {{{"text", "Hi"}, {"font", "Fira Sans"}}, [](auto& t) { return t.font == "Fira Sans"; }, "installed font"},
        {{{"text", "Hi"}, {"gradient_color", "#FF0000"}}, [](auto& t) { return t.gradient && t.color2 == ostrel::Rgb{1, 0, 0}; }, "gradient"},
        {{{"text", "Hi"}, {"italic", 1}, {"shadow", false}}, [](auto& t) { return !t.italic && !t.shadow; }, "flags by type"},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.holds(r.added(c.args))) << c.what;

    struct Picture {
        const char* file;
        float size;
    } pictures[] = {{"wide.png", 0.2f}, {"square.png", 0.4f}, {"unknown.png", 0.4f}};
    for (const Picture& p : pictures) {
        const ostrel::Title t = r.added({{"picture", (r.dir / p.file).string()}, {"text", "ignored"}});
        EXPECT_TRUE(t.isPicture() && t.text.empty() && t.y == 0.5f) << p.file;
        EXPECT_FLOAT_EQ(t.size, p.size) << p.file;
    }
}

TEST(TitleOp, RefusalsLeaveTheProjectAndItsHistoryAsTheyWere) {
    TitleRig r;
    r.run({{"op", "add"}, {"text", "First"}});
    const std::string id = r.m().titles().at(0).id.string();
    struct Case {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"op", "add"}, {"text", "Hi"}, {"duration", 0.2}}, "BAD_REQUEST A title shows for at least 0.3 s."},
        {{{"op", "add"}, {"text", "Hi"}, {"time", 2}, {"end", 1}}, "BAD_REQUEST A title shows for at least 0.3 s."},
        {{{"op", "add"}, {"text", "Hi"}, {"weight", "Bold"}}, "BAD_REQUEST weight is one of regular, medium, semibold, bold, heavy"},
        {{{"op", "add"}, {"text", "Hi"}, {"font", "Nofont"}}, "BAD_REQUEST No font family “Nofont” on this Mac."},
        {{{"op", "add"}, {"text", "Hi"}, {"align", "middle"}}, "BAD_REQUEST align is left, center or right"},
        {{{"op", "add"}, {"text", "Hi"}, {"backing", "card"}}, "BAD_REQUEST backing is none, pill or box"},
        {{{"op", "add"}, {"text", "Hi"}, {"layer", "top"}}, "BAD_REQUEST layer is front, back or 3d"},
        {{{"op", "add"}, {"text", "   "}}, "BAD_REQUEST add needs text (or picture: a path)"},
        {{{"op", "add"}, {"picture", 3}}, "BAD_REQUEST add needs text (or picture: a path)"},
        {{{"op", "add"}, {"picture", "/no/such.png"}}, "NOT_FOUND No picture at /no/such.png."},
        {{{"op", "set"}, {"id", id}, {"color", "#FFF"}}, "BAD_REQUEST A colour is #RRGGBB, not “#FFF”."},
        {{{"op", "set"}}, "BAD_REQUEST Say which: id (or ids), from describe_project."},
        {{{"op", "delete"}, {"id", "nope"}}, "NOT_FOUND Nothing in the project has id nope: describe_project lists them."},
        {{{"op", "remove"}}, "BAD_REQUEST op is add, set, delete or list"},
        // Text layout of millions of characters would hold the interface thread for minutes.
        {{{"op", "add"}, {"text", std::string(2001, 'T')}},
         "BAD_REQUEST A title's text is at most 2000 characters; this one has 2001. Shorten it."},
        {{{"op", "set"}, {"id", id}, {"text", std::string(3'000'000, 'T')}},
         "BAD_REQUEST A title's text is at most 2000 characters; this one has 3000000. Shorten it."},
    };
    for (const Case& c : cases) {
        const test::Untouched before(r.m());
        const auto titles = r.m().titles();
        EXPECT_EQ(refusalText([&] { r.run(c.args); }), c.refusal) << c.args.dump();
        EXPECT_TRUE(test::Untouched(r.m()) == before) << c.args.dump();
        EXPECT_EQ(r.m().titles(), titles) << c.args.dump();
    }
    const std::string animations = refusalText([&] { r.run({{"op", "add"}, {"text", "Hi"}, {"animation_out", "spin"}}); });
    EXPECT_EQ(animations.rfind("BAD_REQUEST animation_out is one of none, fade, rise, ", 0), 0u) << animations;
    EXPECT_NE(animations.find(", pop-words, "), std::string::npos);
    EXPECT_TRUE(animations.ends_with(", orbit, swoop"));

    // A locked row lists, and refuses everything else, a misspelt op first of all.
    r.m().setLocked(ostrel::TrackLane::titles, true);
    EXPECT_EQ(r.run({{"op", "list"}})["titles"].size(), 1u);
    EXPECT_EQ(refusalText([&] { r.run({{"op", "sett"}}); }),
              "LOCKED The Titles row is locked on the timeline; the user has to unlock it first.");
}

// The families come from the window's own port, however the window was built.
TEST(TitleOp, RunTakesTheFontsTheWindowOffers) {
    TitleRig r;
    const json asked{{"op", "add"}, {"text", "Hi"}, {"font", "Fira Sans"}};
    EXPECT_EQ(refusalText([&] { r.run(asked); }), "BAD_REQUEST No font family “Fira Sans” on this Mac.");
    r.rig.f().items.ports.fontFamilies = [] { return std::vector<std::string>{"Fira Sans"}; };
    EXPECT_EQ(r.run(asked)["title"]["font"], "Fira Sans");
}

TEST(TitleOp, AFirstHeadlineMakesRoomAboveTheDevice) {
    TitleRig r;
    ostrel::Style style = r.m().style();
    style.deviceScale = 0.8f;
    r.m().setStyle(style);
    r.rig.settle();
    const auto picture = r.run({{"op", "add"}, {"picture", (r.dir / "square.png").string()}});
    EXPECT_FALSE(picture.contains("note"));
    EXPECT_FLOAT_EQ(r.m().style().deviceScale, 0.8f);

    const int64_t revision = r.m().revision();
    const auto first = r.run({{"op", "add"}, {"text", "Hello"}});
    EXPECT_FLOAT_EQ(r.m().style().deviceScale, 0.64f);
    EXPECT_TRUE(first.value("note", "").starts_with("The device was made smaller (64%)"));
    EXPECT_EQ(first["title"]["text"], "Hello");
    EXPECT_EQ(r.m().revision(), revision + 1);
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Add Title");

    style.deviceScale = 0.8f;
    r.m().setStyle(style);
    EXPECT_FALSE(r.run({{"op", "add"}, {"text", "Second"}}).contains("note"));
    EXPECT_FLOAT_EQ(r.m().style().deviceScale, 0.8f);

    TitleRig kept;
    kept.m().setStyle(style);
    EXPECT_FALSE(kept.run({{"op", "add"}, {"text", "Hi"}, {"keep_device_size", true}}).contains("note"));
    EXPECT_FLOAT_EQ(kept.m().style().deviceScale, 0.8f);
}

TEST(TitleOp, SetsDeletesAndListsAsStored) {
    TitleRig r;
    for (const char* text : {"One", "Two", "Three"}) r.run({{"op", "add"}, {"text", text}});
    r.run({{"op", "add"}, {"picture", (r.dir / "wide.png").string()}});
    const auto& titles = r.m().titles();
    const std::string one = titles[0].id.string(), two = titles[1].id.string(), three = titles[2].id.string(),
                      pic = titles[3].id.string();

    EXPECT_TRUE(r.run({{"op", "set"}, {"id", pic}, {"x", 0.2}}).contains("title"));
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Picture Change");
    const auto both = r.run({{"op", "set"}, {"ids", {one, two}}, {"y", 0.13}, {"text", "Same"}});
    EXPECT_FALSE(both.contains("title"));
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Title Change");
    EXPECT_EQ(r.m().titles()[1].text, "Same");
    EXPECT_EQ(r.m().titles()[2].text, "Three");

    const json listed = r.run({})["titles"];
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0]["y"].get<double>(), double(0.13f));
    EXPECT_EQ(listed[0]["y"].dump(), "0.12999999523162842");
    EXPECT_EQ(listed[3]["picture"], (r.dir / "wide.png").string());
    EXPECT_FALSE(listed[3].contains("text"));
    EXPECT_EQ(listed[0]["layer"], "front");

    r.run({{"op", "delete"}, {"ids", {one, two, three}}});
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Delete 3 Titles");
    ASSERT_EQ(r.m().titles().size(), 1u);
    EXPECT_EQ(r.m().titles()[0].id.string(), pic);
    // Named twice, it is counted as named.
    r.run({{"op", "delete"}, {"ids", {pic, pic}}});
    EXPECT_EQ(r.m().autoSteps().back().name, "Claude: Delete 2 Titles");
    EXPECT_TRUE(r.m().titles().empty());
}

}  // namespace
}  // namespace nimbalo
