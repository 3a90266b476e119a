// scripts/check-numbers over a copy of the product folders: the copy as it is
// passes, and each locale-dependent number call planted in it fails naming
// its file and line, while locale-free lines pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptTree.h"

namespace fs = std::filesystem;

namespace {

using scripttest::ScriptRun;

ScriptRun checkNumbers(const fs::path& root) { return scripttest::runScript("scripts/check-numbers", root); }

struct NumberPlant {
    const char* file;
    const char* code;
    bool allowed;
};

TEST(CheckNumbers, FailsOnEachLocaleDependentNumberCall) {
    // The product folders, and an empty tests folder the script passes over.
    scripttest::TreeCopy tree("check-numbers", {"base", "engine", "OstrelBindings", "ffi", "OstrelKit", "NimbaloApp",
                                                "trevanta_mcp", "foldcast"});
    fs::create_directories(tree.root() / "tests");
    const ScriptRun clean = checkNumbers(tree.root());
    ASSERT_EQ(clean.status, 0) << clean.output;

    const NumberPlant plants[] = {
        {"OstrelKit/planted.cpp", "    std::snprintf(buf, sizeof buf, \"%.2f\", x);", false},
        {"NimbaloApp/editing/planted.cpp", "    std::printf(\"%g\\n\", x);", false},
        {"engine/planted.h", "    fprintf(stderr, \"at %5.1e s\", t);", false},
        {"ffi/planted.cpp", "    std::fprintf(stderr,\n                 \"%s: %Lf\", name, x);", false},
        {"OstrelKit/planted.cpp", "    auto s = QString::asprintf(\"%'.3F\", x);", false},
        {"NimbaloApp/planted.cpp", "    vsnprintf(buf, n, \"%a\", args);", false},
        {"foldcast/planted.cpp", "    const double d = std::strtod(text, nullptr);", false},
        {"trevanta_mcp/planted.cpp", "    double d = std::stod(s);", false},
        {"OstrelBindings/planted.cpp", "    const float f = std::stof(s);", false},
        {"base/planted.h", "    return atof(text);", false},
        {"NimbaloApp/model/planted.cpp", "    sscanf(text, \"%d\", &n);", false},
        {"OstrelKit/planted.cpp", "    std::snprintf(buf, sizeof buf, \"%02lld:%03lld\", a, b);", true},
        {"OstrelKit/planted.cpp", "    std::snprintf(buf, sizeof buf, \"%d%%f\", n);", true},
        {"OstrelKit/planted.cpp", "    // snprintf(\"%.1f\") follows the locale", true},
        {"OstrelKit/planted.cpp", "    x = y;  // not printf(\"%f\")", true},
        {"OstrelKit/planted.cpp", "    std::from_chars(first, last, value);", true},
        {"OstrelKit/planted.cpp", "    text = NumText::fixed(x, 2) + \" of 50% each\";", true},
        {"tests/OstrelKit/planted_test.cpp", "    std::snprintf(buf, sizeof buf, \"%.2f\", x);", true},
    };
    for (const NumberPlant& p : plants) {
        const fs::path file = tree.root() / p.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "// planted\n" << p.code << "\n";
        const ScriptRun run = checkNumbers(tree.root());
        fs::remove(file);
        if (p.allowed) {
            EXPECT_EQ(run.status, 0) << p.file << ": " << p.code << "\n" << run.output;
        } else {
            EXPECT_NE(run.status, 0) << p.file << ": " << p.code << "\n" << run.output;
            EXPECT_NE(run.output.find(std::string(p.file) + ":2:"), std::string::npos) << run.output;
        }
    }
}

}  // namespace
