// The README's table of scripted runs against the dispatch: every row with
// the variables that choose it, those it needs besides, and the options its
// scenario reads, each option explained; and every variable the editor
// reads named there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NimbaloApp/shell/scripted/Dispatch.h"

namespace nimbalo::ShotScript {
namespace scenario_readme_test {
namespace {

namespace fs = std::filesystem;

// The checkout this test was compiled from: four folders above its own.
fs::path checkout() { return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path(); }

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string scriptedSection() {
    const std::string readme = slurp(checkout() / "README.md");
    const size_t start = readme.find("### Scripted runs\n");
    if (start == std::string::npos) return {};
    const size_t end = readme.find("\n### ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The NIMBALO_ names of a text, in order; only those in double quotes when `quoted`.
std::vector<std::string> names(const std::string& text, bool quoted = false) {
    static const std::regex name("NIMBALO_[A-Z0-9_]+");
    static const std::regex inQuotes("\"(NIMBALO_[A-Z0-9_]+)\"");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), quoted ? inQuotes : name), end; it != end; ++it)
        out.push_back(quoted ? (*it)[1].str() : it->str());
    return out;
}

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) out.push_back(cell);
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ScenarioReadme, SaysWhatMakesARunScriptedAndHowToRunWithoutADisplay) {
    const std::string section = scriptedSection();
    ASSERT_FALSE(section.empty()) << "no scripted-runs section in " << checkout() / "README.md";
    EXPECT_NE(section.find("`NIMBALO_SHOTS` is what makes a run scripted"), std::string::npos);
    EXPECT_NE(section.find("QT_QPA_PLATFORM=offscreen KESTRUNE_GPU=software NIMBALO_SHOTS="), std::string::npos);
}

TEST(ScenarioReadme, ListsEveryRowOfTheDispatchWithItsVariablesAndOptions) {
    const std::string section = scriptedSection();
    std::vector<std::vector<std::string>> table;
    std::set<std::string> explained;
    for (const std::string& line : lines(section)) {
        if (std::regex_search(line, std::regex("^\\| [0-9]+ \\|"))) table.push_back(cells(line));
        if (line.starts_with("- `"))
            for (const auto& n : names(line)) explained.insert(n);
    }
    const std::vector<ScenarioRow> rows = scenarioRows();
    ASSERT_EQ(table.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ScenarioRow& row = rows[i];
        const auto& c = table[i];
        SCOPED_TRACE("row " + std::to_string(row.row));
        ASSERT_GE(c.size(), 6u);
        EXPECT_EQ(std::stoi(c[0]), row.row);
        EXPECT_EQ(names(c[1]), row.variable.empty() ? std::vector<std::string>{} : std::vector{row.variable});
        EXPECT_EQ(names(c[2]), joined(row.partners, row.absent));
        for (const auto& a : row.absent) EXPECT_NE(c[2].find("no `" + a + "`"), std::string::npos);
        EXPECT_EQ(names(c[4]), row.options);
        for (const auto& option : row.options) EXPECT_TRUE(explained.count(option)) << option << " is not explained";
    }
}

// A variable the editor reads that the README does not name is one a user cannot find.
TEST(ScenarioReadme, NamesEveryVariableTheEditorReads) {
    const std::vector<std::string> told = names(scriptedSection());
    const std::set<std::string> named(told.begin(), told.end());
    std::set<std::string> read;
    for (const auto& entry : fs::recursive_directory_iterator(checkout() / "NimbaloApp")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // A variable is read by its name in quotes; macros share the prefix.
        for (const auto& n : names(slurp(entry.path()), true)) read.insert(n);
    }
    EXPECT_GT(read.size(), 40u);
    for (const auto& n : read) EXPECT_TRUE(named.count(n)) << n << " is read but not in the README";
}

}  // namespace
}  // namespace scenario_readme_test
}  // namespace nimbalo::ShotScript
