#pragma once
// A saved project written for a test into a folder of its own, removed again
// at the end: a package with a recording beside it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "OstrelKit/project/ProjectFile.h"

namespace mcp::testing {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mcp-project-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes = "x") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readAllOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A project whose recording is `recording` (an existing file), its clip list set.
inline ostrel::ProjectFile projectOn(const std::filesystem::path& recording) {
    ostrel::ProjectFile file;
    file.video = recording;
    file.clips = std::vector<ostrel::ClipRef>{{recording, std::nullopt, 10, std::nullopt}};
    file.trimStart = 0;
    file.trimEnd = 10;
    return file;
}

// Writes `file` as the package `name`.kestrune in `folder`; returns its path.
inline std::filesystem::path writePackage(const std::filesystem::path& folder, const ostrel::ProjectFile& file,
                                          const std::string& name = "Demo") {
    const auto package = folder / (name + ".kestrune");
    auto encoded = file.encoded();
    EXPECT_TRUE(encoded.ok());
    writeFile(package / "Project.json", encoded.ok() ? *encoded : std::string());
    return package;
}

}  // namespace mcp::testing
