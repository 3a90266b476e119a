// The agent's save through the window's document: where the package goes,
// what refuses before anything is written, and no revision check.
#include <gtest/gtest.h>

#include <fstream>

#include "AgentRig.h"
#include "support/MediaFixtures.h"
#include "support/TextFiles.h"

namespace nimbalo {
namespace agent_save_test {

using nlohmann::json;
using test::AgentRig;

// A document that writes an empty package where it is told and moves there on a save-as.
struct FakeDocument {
    std::vector<std::pair<std::filesystem::path, bool>> saves;
    std::optional<std::string> failure;
    ostrel::Task<std::optional<std::string>> saveTo(AgentRig* rig, std::filesystem::path to, bool as) {
        saves.emplace_back(to, as);
        if (failure) co_return std::optional<std::string>(failure);
        std::filesystem::create_directories(to);
        std::ofstream(to / "Project.json") << "{}";
        if (as) rig->saving->file = to;
        co_return std::nullopt;
    }
    SavePort port(AgentRig& rig) {
        SavePort p;
        p.save = [this, &rig](std::filesystem::path to, bool as, ostrel::CancelToken) {
            return saveTo(&rig, std::move(to), as);
        };
        return p;
    }
};

TEST(AgentSave, SavesWhereTheDocumentIsOrWhereThePathSays) {
    fixtures::MediaFolder folder;
    AgentRig rig;
    FakeDocument doc;
    rig.saving = doc.port(rig);
    EXPECT_EQ(AgentRig::outcome(rig.answer("save", {{"expected_revision", 99}})),
              "NEEDS_PATH This project was never saved: give path, where its .kestrune package goes.");

    const json saved = rig.answer("save", {{"path", (folder / "Demo").string()}, {"expected_revision", 99}});
    EXPECT_EQ(AgentRig::outcome(saved), "ok");
    EXPECT_FALSE(saved["result"].contains("changed"));
    EXPECT_EQ(saved["result"]["path"], (folder / "Demo.kestrune").string());
    rig.answer("save", json::object());
    rig.answer("save", {{"path", (folder / "Demo.kestrune").string()}});
    rig.answer("save", {{"path", (folder / "Loud.KESTRUNE").string()}});
    const std::vector<std::pair<std::filesystem::path, bool>> want{
        {folder / "Demo.kestrune", true},
        {folder / "Demo.kestrune", false},
        {folder / "Demo.kestrune", false},
        {folder / "Loud.KESTRUNE.kestrune", true}};
    EXPECT_EQ(doc.saves, want);
}

TEST(AgentSave, RefusesBeforeWritingAnything) {
    fixtures::MediaFolder folder;
    std::filesystem::create_directories(folder / "Other.kestrune");
    std::ofstream(folder / "Other.kestrune" / "Project.json") << R"({"other":true})";
    AgentRig rig;
    FakeDocument doc;
    rig.saving = doc.port(rig);
    EXPECT_EQ(AgentRig::outcome(rig.answer("save", {{"path", (folder / "Other").string()}})),
              "EXISTS Something is already at " + (folder / "Other").string() + ".kestrune; choose another path.");
    EXPECT_TRUE(doc.saves.empty());
    EXPECT_EQ(slurp(folder / "Other.kestrune" / "Project.json"), R"({"other":true})");

    doc.failure = "The disk is full.";
    EXPECT_EQ(AgentRig::outcome(rig.answer("save", {{"path", (folder / "New").string()}})),
              "FAILED Saving failed: The disk is full.");
    rig.saving.reset();
    EXPECT_EQ(AgentRig::outcome(rig.answer("save", json::object())), "FAILED This window has no document.");
}

}  // namespace agent_save_test
}  // namespace nimbalo
