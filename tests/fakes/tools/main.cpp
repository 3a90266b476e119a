// A stand-in for the outside command-line tools in tests: run as the driver
// (xcrun) it answers simctl and devicectl from a scenario file named by
// KESTRUNE_FAKE_SCENARIO, and appends each argv as one JSON line to the file
// named by KESTRUNE_FAKE_LOG.
//
// Scenario keys: "booted" (the device listing, printed as is), "displays"
// (the display list written by devicectl), "record": "start" (the default:
// says "startText", then on SIGINT writes the movie and exits), "fail" (says
// "failText" and exits 1), "silent" (exits 1 saying nothing), "hang" (says
// nothing and waits), "deaf" (starts, writes part of a movie and ignores
// SIGINT), "empty" (starts and on SIGINT writes an empty movie).
// "movies": {"<display id>": "<file>"} is the movie a recorder of that
// display leaves when interrupted; "failDisplays": ["<display id>"] are
// displays whose recorders fail as "fail" does.
// "simctl spawn UDID PROGRAM ARGS..." runs PROGRAM with ARGS in its place.
// "replies": [{"tool", "args", "out", "err", "status", "hang", "deaf",
// "apps", "touch"}] answers any other command: the first entry whose "tool"
// (the name this program was run by: "du", "ditto", else "xcrun", the
// default) and "args" (a prefix of the arguments, "*" standing for any one)
// match prints "out" and "err" and exits with "status" (0), or with "hang"
// sleeps until ended ("deaf": deaf to SIGTERM too). "apps" (names) are made
// as folders, in that order a second apart in age, in the products folder
// under the "-derivedDataPath" argument; "touch" (paths) are made as files.
// Run as du or ditto with no reply that matches, it does the real work: du
// is /usr/bin/du, ditto copies its first folder into its second (made first).
// Without a reply, simctl's install, uninstall, terminate, launch,
// status_bar, location and privacy succeed saying nothing.
// KESTRUNE_FAKE_PIDS names a file each run appends its process id to, so a
// test can tell that none of them outlived it.
// Run as claude it plays a scripted coding agent (FakeClaude.cpp).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

Json scenario() {
    const char* path = std::getenv("KESTRUNE_FAKE_SCENARIO");
    if (!path) return Json::object();
    std::ifstream in(path);
    Json s = Json::parse(in, nullptr, false);
    return s.is_object() ? s : Json::object();
}

void logArguments(const std::vector<std::string>& args) {
    if (const char* pids = std::getenv("KESTRUNE_FAKE_PIDS")) std::ofstream(pids, std::ios::app) << getpid() << "\n";
    const char* path = std::getenv("KESTRUNE_FAKE_LOG");
    if (!path) return;
    std::ofstream(path, std::ios::app) << Json(args).dump() << "\n";
}

std::string text(const Json& s, const char* key, const std::string& fallback) {
    auto it = s.find(key);
    return it != s.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void say(const std::string& line) {
    std::cerr << line << std::flush;
}

void writeMovie(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

int waitForInterrupt() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    int got = 0;
    sigwait(&set, &got);
    return got;
}

// The movie a recorder of `display` leaves: the scenario's "movies" file for
// that display, copied, else a few bytes of text.
std::string finishedMovie(const Json& s, const std::string& display) {
    auto movies = s.find("movies");
    if (movies != s.end() && movies->is_object() && movies->contains(display) && (*movies)[display].is_string()) {
        std::ifstream in((*movies)[display].get<std::string>(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    return "a finished movie\n";
}

int recordVideo(const Json& s, const std::string& movie, const std::string& display) {
    std::string mode = text(s, "record", "start");
    if (auto failing = s.find("failDisplays"); failing != s.end() && failing->is_array())
        for (const Json& d : *failing)
            if (d.is_string() && d.get<std::string>() == display) mode = "fail";
    if (mode == "fail") {
        say(text(s, "failText", "boom"));
        return 1;
    }
    if (mode == "silent") return 1;
    if (mode == "hang" || mode == "deaf") {
        signal(SIGINT, SIG_IGN);
        if (mode == "deaf") {
            say(text(s, "startText", "Recording started\n"));
            writeMovie(movie, "part of a movie\n");
        }
        for (;;) pause();
    }
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    say(text(s, "startText", "Recording started\n"));
    waitForInterrupt();
    writeMovie(movie, mode == "empty" ? std::string() : finishedMovie(s, display));
    return 0;
}

bool matches(const Json& want, const std::vector<std::string>& args) {
    if (!want.is_array() || want.size() > args.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (!want[i].is_string() || (want[i] != "*" && want[i].get<std::string>() != args[i])) return false;
    return true;
}

std::string argumentAfter(const std::vector<std::string>& args, const std::string& flag) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag) return args[i + 1];
    return {};
}

int reply(const Json& r, const std::vector<std::string>& args) {
    if (r.value("hang", false)) {
        if (r.value("deaf", false)) signal(SIGTERM, SIG_IGN);
        for (;;) pause();
    }
    if (auto apps = r.find("apps"); apps != r.end() && apps->is_array()) {
        const std::filesystem::path products =
            std::filesystem::path(argumentAfter(args, "-derivedDataPath")) / "Build/Products/Debug-iphonesimulator";
        std::filesystem::create_directories(products);
        auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const Json& name : *apps) {
            std::filesystem::create_directories(products / name.get<std::string>());
            std::filesystem::last_write_time(products / name.get<std::string>(), when);
            when += std::chrono::seconds(1);
        }
    }
    if (auto touch = r.find("touch"); touch != r.end() && touch->is_array())
        for (const Json& path : *touch) std::ofstream(path.get<std::string>()) << "made\n";
    std::cout << text(r, "out", "") << std::flush;
    std::cerr << text(r, "err", "") << std::flush;
    return r.value("status", 0);
}

}  // namespace

int fakeClaude(const std::vector<std::string>& args);

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    logArguments(args);
    const Json s = scenario();
    const std::string tool = std::filesystem::path(argv[0]).filename().string();
    if (tool == "claude") return fakeClaude(args);
    const std::string as = tool == "du" || tool == "ditto" ? tool : "xcrun";
    if (auto replies = s.find("replies"); replies != s.end() && replies->is_array())
        for (const Json& r : *replies)
            if (r.is_object() && r.value("tool", std::string("xcrun")) == as && matches(r.value("args", Json::array()), args))
                return reply(r, args);
    if (as == "du") {
        std::vector<char*> rest{const_cast<char*>("/usr/bin/du")};
        for (std::string& a : args) rest.push_back(a.data());
        rest.push_back(nullptr);
        execv(rest[0], rest.data());
        return 127;
    }
    if (as == "ditto") {
        if (args.size() != 2) return 64;
        std::error_code ec;
        std::filesystem::create_directories(args[1], ec);
        std::string from = args[0] + "/.";
        std::vector<char*> rest{const_cast<char*>("/bin/cp"), const_cast<char*>("-a"), from.data(), args[1].data(),
                                nullptr};
        execv(rest[0], rest.data());
        return 127;
    }
    if (args.size() >= 4 && args[0] == "simctl" && args[1] == "list") {
        std::cout << (s.contains("booted") ? s["booted"] : Json{{"devices", Json::object()}}).dump() << "\n";
        return 0;
    }
    if (args.size() >= 5 && args[0] == "simctl" && args[1] == "io" && args[3] == "recordVideo") {
        std::string display;
        for (const std::string& a : args)
            if (a.rfind("--display=", 0) == 0) display = a.substr(10);
        return recordVideo(s, args.back(), display);
    }
    if (args.size() >= 4 && args[0] == "simctl" && args[1] == "spawn") {
        // The spawned program runs in place of the driver, as inside a simulator.
        std::vector<char*> rest;
        for (size_t i = 3; i < args.size(); ++i) rest.push_back(args[i].data());
        rest.push_back(nullptr);
        execv(rest[0], rest.data());
        std::cerr << "kestrune-fake-tools: can't run " << args[3] << "\n";
        return 127;
    }
    if (args.size() >= 8 && args[0] == "devicectl" && args[3] == "displays") {
        if (s.contains("displays")) std::ofstream(args.back()) << s["displays"].dump();
        return 0;
    }
    // What only changes the simulator succeeds unless a reply says otherwise.
    if (args.size() >= 3 && args[0] == "simctl")
        for (const char* verb : {"install", "uninstall", "terminate", "launch", "status_bar", "location", "privacy"})
            if (args[1] == verb) return 0;
    std::cerr << "kestrune-fake-tools: nothing to do for these arguments\n";
    return 64;
}
