#pragma once
// Runs one of the repository's check scripts over a copy of some of its
// folders, so a test can plant a line in the copy and see the script's answer.
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace scripttest {

namespace fs = std::filesystem;

inline const fs::path kSource = TREVANTA_SOURCE_DIR;

struct ScriptRun {
    int status = -1;
    std::string output;
};

// `script` (e.g. "scripts/check-layers") with `root` as its one argument.
inline ScriptRun runScript(const char* script, const fs::path& root) {
    const std::string command = "'" + (kSource / script).string() + "' '" + root.string() + "' 2>&1";
    ScriptRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return run;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) run.output.append(buf.data(), n);
    run.status = pclose(pipe.release());
    return run;
}

// A temporary copy of the named folders of the repository, removed with it.
class TreeCopy {
public:
    TreeCopy(const std::string& name, std::initializer_list<const char*> folders) {
        root_ = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const char* folder : folders)
            if (fs::exists(kSource / folder)) fs::copy(kSource / folder, root_ / folder, fs::copy_options::recursive);
    }
    ~TreeCopy() { fs::remove_all(root_); }
    TreeCopy(const TreeCopy&) = delete;
    TreeCopy& operator=(const TreeCopy&) = delete;
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

}  // namespace scripttest
