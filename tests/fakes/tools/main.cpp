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
// KESTRUNE_FAKE_PIDS names a file each run appends its process id to, so a
// test can tell that none of them outlived it.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    logArguments(args);
    const Json s = scenario();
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
    std::cerr << "kestrune-fake-tools: nothing to do for these arguments\n";
    return 64;
}
