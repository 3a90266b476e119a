// scripts/check-includes over a small joined build: two sources compiled as
// one, the second using what only the first includes. Joined, they compile;
// the check compiles each alone and fails naming the second, and passes once
// it has its own include.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptTree.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A build folder as CMake leaves it for a joined compile: the batch file
// including each source by its full path, and its command in
// compile_commands.json, a quoted macro and all.
class JoinedBuild {
public:
    JoinedBuild() {
        root_ = fs::temp_directory_path() / ("check-includes-" + std::to_string(getpid()));
        fs::remove_all(root_);
        writeFile(root_ / "src/answer.h", "#pragma once\ninline int answer() { return 42; }\n");
        writeFile(root_ / "src/first.cpp", "#include \"answer.h\"\nint first() { return answer(); }\n");
        writeFile(root_ / "build/Unity/unity_0_cxx.cxx", "/* generated */\n\n#include \"" +
                                                             (root_ / "src/first.cpp").string() + "\"\n#include \"" +
                                                             (root_ / "src/second.cpp").string() + "\"\n");
        const std::string command = "/usr/bin/env c++ -std=c++20 -I" + (root_ / "src").string() +
                                    " -DGREETING=\\\\\\\"hi\\\\\\\" -o Unity/unity_0_cxx.cxx.o -c " +
                                    (root_ / "build/Unity/unity_0_cxx.cxx").string();
        writeFile(root_ / "build/compile_commands.json",
                  "[\n{\n  \"directory\": \"" + (root_ / "build").string() + "\",\n  \"command\": \"" + command +
                      "\",\n  \"file\": \"" + (root_ / "build/Unity/unity_0_cxx.cxx").string() +
                      "\",\n  \"output\": \"Unity/unity_0_cxx.cxx.o\"\n}\n]\n");
    }
    ~JoinedBuild() { fs::remove_all(root_); }
    JoinedBuild(const JoinedBuild&) = delete;
    JoinedBuild& operator=(const JoinedBuild&) = delete;

    void writeSecond(const std::string& text) { writeFile(root_ / "src/second.cpp", text); }
    scripttest::ScriptRun check() const { return scripttest::runScript("scripts/check-includes", root_ / "build"); }

private:
    fs::path root_;
};

// The macro checks that the command reaches the compiler unescaped.
constexpr const char* kUsesMacro = "static_assert(sizeof(GREETING) == 3);\n";

TEST(CheckIncludes, FailsOnASourceThatBorrowsItsNeighboursInclude) {
    JoinedBuild build;
    build.writeSecond(std::string(kUsesMacro) + "int second() { return answer(); }\n");
    const scripttest::ScriptRun planted = build.check();
    EXPECT_NE(planted.status, 0) << planted.output;
    EXPECT_NE(planted.output.find("second.cpp: does not compile on its own"), std::string::npos) << planted.output;
    EXPECT_EQ(planted.output.find("first.cpp:"), std::string::npos) << planted.output;
    EXPECT_NE(planted.output.find("1 of 2 source(s)"), std::string::npos) << planted.output;

    build.writeSecond(std::string("#include \"answer.h\"\n") + kUsesMacro + "int second() { return answer(); }\n");
    const scripttest::ScriptRun fixed = build.check();
    EXPECT_EQ(fixed.status, 0) << fixed.output;
    EXPECT_NE(fixed.output.find("2 source(s) compile on their own"), std::string::npos) << fixed.output;
}

}  // namespace
