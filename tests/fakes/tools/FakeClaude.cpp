// Run as `claude`, the fake tools play a scripted coding agent.
//
// KESTRUNE_FAKE_CLAUDE holds the script, as JSON text or as the name of a
// JSON file. An object is this run's entry; a list gives one entry per run,
// in order, the last repeating: the runs so far are counted in a file beside
// the script file (or beside the log, for a script given as text).
//
// An entry: "lines" are printed to stdout, each with a line feed: an object
// as compact JSON, a string as it is (so a test can print bad JSON); the
// object {"call": NAME, "arguments": {...}} prints nothing but calls NAME on
// the first server of the "--mcp-config" argument (a file or JSON text),
// started with that server's "env", and its reply goes to the log. In string
// arguments "{{undo_group}}" stands for the undo group the "-p" message names
// and "{{project}}" for the server's KESTRUNE_NOTES_PROJECT. "unended": the
// last line goes out without its line feed. "err" goes to stderr. Then,
// "hang" waits until ended ("deaf": deaf to SIGTERM too), "signal" ends the
// run by that signal, else it exits with "status" (0).
//
// KESTRUNE_FAKE_CLAUDE_LOG names a file each run appends one JSON line to,
// before it hangs or ends: "argv", "cwd", "path" ($PATH), "stdin" (read
// whole, unless it is a terminal) and "calls" (each call's "name",
// "arguments" as sent and "reply", none when the server gave none).
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace fake_claude {

using Json = nlohmann::json;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Json parsed(const std::string& text) { return Json::parse(text, nullptr, false); }

// Text that starts like JSON is JSON; anything else names a file of it.
bool isInline(const std::string& value) {
    const size_t first = value.find_first_not_of(" \t\r\n");
    return first != std::string::npos && (value[first] == '{' || value[first] == '[');
}

// This run's entry, counting the runs beside the script when it is a list.
Json entry() {
    const char* given = std::getenv("KESTRUNE_FAKE_CLAUDE");
    if (!given || !*given) return Json::object();
    const std::string value = given;
    const Json script = parsed(isInline(value) ? value : fileText(value));
    if (script.is_object()) return script;
    if (!script.is_array() || script.empty()) return Json::object();
    std::string counter;
    if (!isInline(value))
        counter = value + ".runs";
    else if (const char* log = std::getenv("KESTRUNE_FAKE_CLAUDE_LOG"))
        counter = std::string(log) + ".runs";
    size_t run = 0;
    if (!counter.empty()) {
        const std::string before = fileText(counter);
        run = before.empty() ? 0 : std::strtoul(before.c_str(), nullptr, 10);
        std::ofstream(counter, std::ios::trunc) << run + 1 << "\n";
    }
    const Json& e = script[std::min(run, script.size() - 1)];
    return e.is_object() ? e : Json::object();
}

std::string after(const std::vector<std::string>& args, const std::string& flag) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag) return args[i + 1];
    return {};
}

std::string undoGroup(const std::string& message) {
    const std::string mark = "undo_group for every edit of this note: \"";
    const size_t at = message.find(mark);
    if (at == std::string::npos) return {};
    const size_t from = at + mark.size();
    const size_t end = message.find("\".", from);
    return end == std::string::npos ? std::string() : message.substr(from, end - from);
}

Json filledIn(const Json& value, const std::string& group, const std::string& project) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if (s == "{{undo_group}}") return group;
        if (s == "{{project}}") return project;
        return value;
    }
    if (value.is_object() || value.is_array()) {
        Json out = value;
        for (auto& item : out) item = filledIn(item, group, project);
        return out;
    }
    return value;
}

std::string allInput() {
    if (isatty(STDIN_FILENO)) return {};
    std::string in;
    char buffer[65536];
    for (ssize_t n; (n = ::read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        in.append(buffer, size_t(n));
    }
    return in;
}

// The first server of an --mcp-config, started over two pipes.
class Server {
public:
    explicit Server(const Json& config) {
        const Json servers = config.is_object() ? config.value("mcpServers", Json::object()) : Json::object();
        if (!servers.is_object() || servers.empty() || !servers.begin()->is_object()) return;
        const Json& s = *servers.begin();
        const std::string command = s.value("command", std::string());
        if (command.empty()) return;
        const Json env = s.value("env", Json::object());
        if (env.is_object()) project_ = env.value("KESTRUNE_NOTES_PROJECT", std::string());
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        std::vector<std::string> argv{command};
        if (const Json args = s.value("args", Json::array()); args.is_array())
            for (const Json& a : args)
                if (a.is_string()) argv.push_back(a.get<std::string>());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            if (env.is_object())
                for (auto it = env.begin(); it != env.end(); ++it)
                    if (it->is_string()) setenv(it.key().c_str(), it->get<std::string>().c_str(), 1);
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        if (pid_ < 0) {
            ::close(in[1]);
            ::close(out[0]);
            return;
        }
        to_ = in[1];
        from_ = out[0];
        send({{"jsonrpc", "2.0"},
              {"id", next_++},
              {"method", "initialize"},
              {"params",
               {{"protocolVersion", "2024-11-05"},
                {"capabilities", Json::object()},
                {"clientInfo", {{"name", "fake-claude"}, {"version", "1"}}}}}});
        if (!reply(next_ - 1)) return;
        send({{"jsonrpc", "2.0"}, {"method", "notifications/initialized"}});
    }

    ~Server() {
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
        if (pid_ > 0) {
            int status = 0;
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        }
    }

    const std::string& project() const { return project_; }

    std::optional<Json> call(const std::string& name, const Json& arguments) {
        if (to_ < 0) return std::nullopt;
        const int id = next_++;
        send({{"jsonrpc", "2.0"},
              {"id", id},
              {"method", "tools/call"},
              {"params", {{"name", name}, {"arguments", arguments}}}});
        return reply(id);
    }

private:
    void send(const Json& message) {
        const std::string line = message.dump() + "\n";
        for (size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(to_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += size_t(n);
        }
    }

    // The reply to `id`; none when the server ends or is silent for a minute.
    std::optional<Json> reply(int id) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (true) {
            for (size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
                const Json message = parsed(pending_.substr(0, nl));
                pending_.erase(0, nl + 1);
                if (message.is_object() && message.contains("id") && message["id"] == id) return message;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{from_, POLLIN, 0};
            const int ready = ::poll(&fd, 1, int(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;
            char buffer[65536];
            const ssize_t n = ::read(from_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            pending_.append(buffer, size_t(n));
        }
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    int next_ = 1;
    std::string pending_;
    std::string project_;
};

void writeOut(const std::string& text) {
    std::cout << text << std::flush;
}

}  // namespace fake_claude

int fakeClaude(const std::vector<std::string>& args) {
    using namespace fake_claude;
    const Json e = entry();
    Json log = {{"argv", args}, {"calls", Json::array()}};
    std::error_code ec;
    log["cwd"] = std::filesystem::current_path(ec).string();
    const char* path = std::getenv("PATH");
    log["path"] = path ? path : "";
    log["stdin"] = allInput();

    std::optional<Server> server;
    const std::string group = undoGroup(after(args, "-p"));
    const Json lines = e.value("lines", Json::array());
    const bool unended = e.value("unended", false);
    for (size_t i = 0; lines.is_array() && i < lines.size(); ++i) {
        const Json& line = lines[i];
        const std::string end = unended && i + 1 == lines.size() ? "" : "\n";
        if (line.is_string()) {
            writeOut(line.get<std::string>() + end);
        } else if (line.is_object() && line.contains("call") && line["call"].is_string()) {
            if (!server) {
                const std::string config = after(args, "--mcp-config");
                server.emplace(parsed(isInline(config) ? config : fileText(config)));
            }
            const Json arguments = filledIn(line.value("arguments", Json::object()), group, server->project());
            const auto answer = server->call(line["call"].get<std::string>(), arguments);
            log["calls"].push_back({{"name", line["call"]}, {"arguments", arguments}, {"reply", answer ? *answer : Json()}});
        } else {
            writeOut(line.dump() + end);
        }
    }
    server.reset();
    std::cerr << e.value("err", std::string()) << std::flush;
    // One write a run, so the lines of runs that end together never mix.
    if (const char* file = std::getenv("KESTRUNE_FAKE_CLAUDE_LOG")) {
        const std::string line = log.dump() + "\n";
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
            ::close(fd);
        }
    }
    if (e.value("hang", false)) {
        if (e.value("deaf", false)) signal(SIGTERM, SIG_IGN);
        for (;;) pause();
    }
    if (const int sig = e.value("signal", 0); sig > 0) {
        signal(sig, SIG_DFL);
        raise(sig);
    }
    return e.value("status", 0);
}
