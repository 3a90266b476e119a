// Runs the built programs as clients do: arguments, pipes and exit statuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path program(const char* name) {
    // Test programs live in <build>/tests, the tool in <build>/foldcast.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "foldcast" / name;
}

class Child {
public:
    Child(const fs::path& path, std::vector<std::string> args, std::vector<std::string> env = {}) {
        int in[2], out[2], err[2];
        if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<std::string> argvText{path.string()};
        argvText.insert(argvText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argvText) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]), close(out[1]), close(err[1]);
        in_ = in[1], out_ = out[0], err_ = err[0];
        if (rc != 0) throw std::runtime_error("can't start " + path.string());
    }
    ~Child() {
        closeInput();
        close(out_), close(err_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void send(const std::string& text) { ASSERT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size())); }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    // The next line of standard output, or "<timeout>".
    std::string line() {
        while (true) {
            if (const size_t nl = buffered_.find('\n'); nl != std::string::npos) {
                std::string l = buffered_.substr(0, nl);
                buffered_.erase(0, nl + 1);
                return l;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) return "<timeout>";
            char buf[4096];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return "<end>";
            buffered_.append(buf, size_t(n));
        }
    }

    // Waits for the end; the exit status, with the rest of both outputs.
    int finish(std::string& out, std::string& err) {
        closeInput();
        out = buffered_ + drain(out_);
        err = drain(err_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static std::string drain(int fd) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
        return text;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string buffered_;
};

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "foldcast-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string slurp(const fs::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

TEST(FoldcastProgram, ExitStatusesAndMessagesOnThisSystem) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{}, 2,
         "usage: foldcast hinge <0-180> | orient <orientation> | tap <screen> <x> <y> | swipe <screen> <x1> "
         "<y1> <x2> <y2> <seconds> [flick] | hold <screen> <x> <y> <seconds> | serve\n"},
        {{"serve"}, 1, "this simulator can't be posed from here\n"},
        {{"hinge", "90"}, 1, "this simulator can't be posed from here\n"},
        {{"tree"}, 1, "nothing to read\n"},
    };
    for (const Case& c : cases) {
        Child child(program("foldcast"), c.args);
        std::string out, err;
        EXPECT_EQ(child.finish(out, err), c.status);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, c.err);
    }
}

TEST(FoldcastFakeProgram, ServesOneAnswerPerLineThroughPipes) {
    TempDir dir;
    const fs::path log = dir.path / "log.txt";
    const fs::path tree = dir.path / "tree.json";
    std::ofstream(tree) << R"({"app": "com.example", "frame": [0, 0, 200, 400],
        "elements": [{"label": "OK", "id": "ok", "traits": 1, "frame": [50, 100, 100, 40]}]})";
    Child child(program("foldcast_fake"), {"serve"},
                {"FOLDCAST_FAKE_LOG=" + log.string(), "FOLDCAST_FAKE_TREE=" + tree.string()});
    ASSERT_EQ(child.line(), "ready");
    child.send("tap S1 0.5 0.25\n");
    EXPECT_EQ(child.line(), "ok tap S1 0.5 0.25");
    child.send("\n  \n orient faceup \n");
    EXPECT_EQ(child.line(), "ok orient faceup");
    child.send("tree\n");
    const std::string report = child.line();
    ASSERT_TRUE(report.starts_with("tree ")) << report;
    EXPECT_EQ(nlohmann::json::parse(report.substr(5)),
              nlohmann::json::parse(R"({"app": "com.example", "width": 200, "height": 400, "below": 0,
                  "elements": [{"label": "OK", "id": "ok", "traits": 1, "frame": [0.25, 0.25, 0.5, 0.1]}]})"));
    EXPECT_EQ(child.line(), "ok tree");
    child.send("key nothing\n");
    EXPECT_EQ(child.line(), "error key nothing");
    std::string out, err;
    EXPECT_EQ(child.finish(out, err), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    const std::string logged = slurp(log);
    EXPECT_NE(logged.find("open app.kestrune.foldcast.touch S1\nwait 250000\ndown S1 0.5 0.25\n"),
              std::string::npos) << logged;
    EXPECT_NE(logged.find("pose orientation-picker-control enum faceup\n"), std::string::npos);
    EXPECT_TRUE(logged.ends_with("wait 200000\n"));
}

TEST(FoldcastFakeProgram, RefusalsFromTheEnvironment) {
    struct Case {
        const char* refuse;
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"hid", {"serve"}, "", 1, "", "this simulator can't be posed from here\n"},
        {"pose-service", {"serve"}, "", 1, "", "the simulator didn't take the pose service\n"},
        {"touch", {"serve"}, "tap S1 0 0\nhinge 5\n", 0, "ready\nerror tap S1 0 0\nok hinge 5\n", ""},
        {"touchscreen,keys", {"serve"}, "warm S1\nkey tab\n", 0, "ready\nerror warm S1\nerror key tab\n", ""},
        {"pose", {"hinge", "5"}, "", 1, "", "not sent\n"},
        {"accessibility", {"tree"}, "", 1, "", "nothing to read\n"},
    };
    for (const Case& c : cases) {
        Child child(program("foldcast_fake"), c.args, {std::string("FOLDCAST_FAKE_REFUSE=") + c.refuse});
        child.send(c.input);
        std::string out, err;
        EXPECT_EQ(child.finish(out, err), c.status) << c.refuse;
        EXPECT_EQ(out, c.out) << c.refuse;
        EXPECT_EQ(err, c.err) << c.refuse;
    }
}
