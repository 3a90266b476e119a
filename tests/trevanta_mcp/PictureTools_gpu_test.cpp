// render_frame, render_contact_sheet and review_project on a saved project,
// drawn by the export's renderer: the sizes asked for, the picture carried
// inline or not, the answer's facts, and the refusals.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/GuiApp.h"
#include "Rig.h"
#include "SavedProject.h"
#include "support/MediaFixtures.h"

using mcp::Value;
using mcp::testing::Server;

namespace picture_tools_test {

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QGuiApplication>();
        // Pictures without a path go to the temporary folder: this test's own.
        if (const char* old = std::getenv("TMPDIR")) oldTemp = old;
        setenv("TMPDIR", folder.path().c_str(), 1);
        const auto recording = folder / "take.mov";
        ASSERT_EQ(fixtures::writeMovie(recording, {.width = 64, .height = 128, .fps = 10, .frames = 10}), "");
        ostrel::ProjectFile file = mcp::testing::projectOn(recording);
        file.clips = std::vector<ostrel::ClipRef>{{recording, std::nullopt, 1, std::nullopt}};
        file.trimEnd = 1;
        file.cards.intro = false;
        file.cards.outro = false;
        package = mcp::testing::writePackage(folder.path(), file);
    }
    void TearDown() override {
        if (oldTemp)
            setenv("TMPDIR", oldTemp->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    Value call(const std::string& tool, Value args) {
        args["project_path"] = package.string();
        return server.call(tool, std::move(args));
    }
    // The size of the picture a result carries inline.
    static QSize inlineSize(const Value& result) {
        const auto data = QByteArray::fromBase64(QByteArray::fromStdString(result["content"][1]["data"].get<std::string>()));
        return QImage::fromData(data, "PNG").size();
    }
    fixtures::MediaFolder folder;
    std::optional<std::string> oldTemp;
    std::filesystem::path package;
    Server server;
};

TEST_F(Pictures, AFrameIsDrawnAtTheSizeAskedForAndSaysWhatShows) {
    struct Case {
        Value args;
        int width, height;
    };
    const Case cases[] = {
        {{{"time", 0.5}, {"size", 5000}}, 1920, 1080},
        {{{"time", 0.5}, {"aspect", "9:16"}}, 540, 960},
        {{{"time", 0.5}, {"size", 10}, {"aspect", "no shape"}}, 64, 36},
    };
    for (const auto& c : cases) {
        const Value result = call("render_frame", c.args);
        ASSERT_FALSE(result.contains("isError")) << Server::text(result);
        ASSERT_EQ(result["content"].size(), 2u);
        EXPECT_EQ(result["content"][1]["mimeType"], "image/png");
        EXPECT_EQ(inlineSize(result), QSize(c.width, c.height)) << c.args.dump();
        const Value answer = Value::parse(Server::text(result));
        EXPECT_EQ(answer["width"], c.width);
        EXPECT_EQ(answer["height"], c.height);
        EXPECT_EQ(answer["part"], "video");
        EXPECT_EQ(answer["projectPath"], package.string());
        EXPECT_TRUE(answer.contains("device")) << answer.dump();
        EXPECT_EQ(std::filesystem::path(answer["path"].get<std::string>()).parent_path(), folder / "trevanta-mcp");
        EXPECT_TRUE(std::filesystem::exists(answer["path"].get<std::string>()));
    }
    const auto out = folder / "pics" / "one.png";
    const Value quiet = call("render_frame", Value{{"time", -3}, {"size", 64}, {"inline", false}, {"output_path", out.string()}});
    ASSERT_EQ(quiet["content"].size(), 1u) << Server::text(quiet);
    const Value facts = Value::parse(Server::text(quiet));
    EXPECT_EQ(facts["path"], out.string());
    EXPECT_EQ(facts["time"], 0);
    EXPECT_EQ(QImage(QString::fromStdString(out.string())).width(), 64);
}

TEST_F(Pictures, RefusalsComeBeforeAnyPicture) {
    EXPECT_EQ(Server::text(call("render_frame", Value{{"time", "1"}})), "missing required parameter: time");
    const Value intoFolder = call("render_frame", Value{{"time", 0}, {"size", 64}, {"output_path", folder.path().string()}});
    EXPECT_EQ(intoFolder["isError"], true);
    EXPECT_EQ(Server::text(intoFolder).rfind("error: output_path ", 0), 0u) << Server::text(intoFolder);
    const Value overProject =
        call("render_frame", Value{{"time", 0}, {"size", 64}, {"output_path", (package / "Project.json").string()}});
    EXPECT_EQ(overProject["isError"], true);
    EXPECT_TRUE(std::filesystem::exists(package / "Project.json"));
    const Value gone = server.call("render_frame", Value{{"time", 0}, {"project_path", (folder / "gone.kestrune").string()}});
    EXPECT_EQ(gone["isError"], true);
}

TEST_F(Pictures, AContactSheetSpreadsItsCellsAndLabelsThem) {
    const Value result = call("render_contact_sheet", Value{{"count", 3}, {"cell_size", 10}, {"columns", 2}});
    ASSERT_FALSE(result.contains("isError")) << Server::text(result);
    const Value answer = Value::parse(Server::text(result));
    EXPECT_EQ(answer["times"], Value::parse("[0, 0.492, 0.983]"));
    EXPECT_EQ(answer["columns"], 2);
    EXPECT_TRUE(answer["path"].get<std::string>().ends_with("Demo sheet 16x9.png")) << answer["path"];
    EXPECT_EQ(inlineSize(result), QSize(answer["width"].get<int>(), answer["height"].get<int>()));
    EXPECT_GT(answer["height"].get<int>(), answer["width"].get<int>() / 2);
}

TEST_F(Pictures, ASavedProjectIsReviewedHere) {
    const Value result = call("review_project", Value{{"export_shapes", Value::array({"9:16", "nope"})}});
    ASSERT_FALSE(result.contains("isError")) << Server::text(result);
    const Value answer = Value::parse(Server::text(result));
    EXPECT_EQ(answer["aspect"], "16:9");
    EXPECT_EQ(answer["length"], 1);
    EXPECT_EQ(answer["issueCount"], answer["issues"].size());
    EXPECT_EQ(answer["projectPath"], package.string());
    EXPECT_TRUE(server.app.calls.empty());

    // A title too brief to read is found, and named by its id.
    ostrel::ProjectFile file = mcp::testing::projectOn(folder / "take.mov");
    file.clips = std::vector<ostrel::ClipRef>{{folder / "take.mov", std::nullopt, 1, std::nullopt}};
    file.trimEnd = 1;
    ostrel::Title title;
    title.text = "A headline that takes a while to read";
    title.start = 0.2;
    title.duration = 0.3;
    file.titles = {title};
    const auto titled = mcp::testing::writePackage(folder.path(), file, "Titled");
    const Value found = server.call("review_project", Value{{"project_path", titled.string()}});
    const Value reviewed = Value::parse(Server::text(found));
    bool brief = false;
    for (const auto& issue : reviewed["issues"])
        brief = brief || (issue["kind"] == "titleBrief" && issue["titleId"] == title.id.string());
    EXPECT_TRUE(brief) << Server::text(found);
}

}  // namespace picture_tools_test
