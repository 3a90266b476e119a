#pragma once
// Starts the built editor in a scripted run, offscreen on the software
// renderer, with its home, settings, data, caches, temporary folder, presets
// and recovery file in a folder of its own, and hands back what it printed
// and how it ended. Its limit is a hang guard: the run is ended only once it
// has shown no progress (no line printed, no file written under its folder)
// for that long. Snapshots the test names are copied into the build's
// shots/ as "scripted-" + name, to be looked at.
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "OstrelKit/platform/ProcessRunner.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/ProgressGuard.h"
#include "support/Shots.h"

namespace fakes {

struct ScriptedRunResult {
    bool started = false;
    bool timedOut = false;
    int exit = -1;
    std::string out;
    std::string err;
    // Standard output's lines, without their line breaks.
    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        size_t from = 0;
        for (size_t nl; (nl = out.find('\n', from)) != std::string::npos; from = nl + 1)
            all.push_back(out.substr(from, nl - from));
        if (from < out.size()) all.push_back(out.substr(from));
        return all;
    }
};

class ScriptedRunner {
public:
    using Vars = std::vector<std::pair<std::string, std::string>>;

    explicit ScriptedRunner(std::filesystem::path editor) : editor_(std::move(editor)) {
        ensureApplication<QCoreApplication>();
        for (const char* sub : {"home", "config", "data", "cache", "state", "runtime", "tmp", "shots"})
            std::filesystem::create_directories(folder_ / sub);
        std::filesystem::permissions(folder_ / "runtime", std::filesystem::perms::owner_all);
    }

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path shots() const { return folder_ / "shots"; }
    std::filesystem::path temp() const { return folder_ / "tmp"; }
    std::filesystem::path config() const { return folder_ / "config"; }

    // The user's settings the editor starts with, as the text of its settings file.
    void writeSettings(const std::string& json) const {
        std::filesystem::create_directories(config() / "Kestrune");
        std::FILE* file = std::fopen((config() / "Kestrune" / "Trevanta.json").c_str(), "w");
        if (!file) return;
        std::fputs(json.c_str(), file);
        std::fclose(file);
    }

    // Runs the editor with NIMBALO_SHOTS and `vars` until it ends, or until
    // it has shown no progress for `quiet` seconds (then it is ended and
    // counts as timed out).
    ScriptedRunResult run(const Vars& vars, double quiet) {
        ostrel::ProcessSpec spec = ostrel::ProcessSpec::of(editor_.string(), {});
        spec.workingFolder = folder().string();
        spec.environment = {{"NIMBALO_SHOTS", shots().string()},
                            {"HOME", (folder_ / "home").string()},
                            {"XDG_CONFIG_HOME", config().string()},
                            {"XDG_DATA_HOME", (folder_ / "data").string()},
                            {"XDG_CACHE_HOME", (folder_ / "cache").string()},
                            {"XDG_STATE_HOME", (folder_ / "state").string()},
                            {"XDG_RUNTIME_DIR", (folder_ / "runtime").string()},
                            {"TMPDIR", temp().string()},
                            {"NIMBALO_PRESETS_FILE", (folder_ / "presets.json").string()},
                            {"NIMBALO_RECOVERY_FILE", (folder_ / "recovery.json").string()},
                            {"QT_QPA_PLATFORM", "offscreen"},
                            {"KESTRUNE_GPU", "software"},
                            {"KESTRUNE_VK_VALIDATION", "0"}};
        // The software renderer's compiled shaders and the engine's light maps
        // are shared with the rest of the suite: each editor would otherwise
        // compile every pipeline and draw every studio anew.
        if (const char* shared = std::getenv("XDG_CACHE_HOME"); shared && *shared == '/') {
            spec.environment.emplace_back("MESA_SHADER_CACHE_DIR", shared);
            const char* own = std::getenv("KESTRUNE_CACHE_DIR");
            spec.environment.emplace_back("KESTRUNE_CACHE_DIR",
                                          own ? std::string(own) : (std::filesystem::path(shared) / "Kestrune").string());
        }
        for (const auto& v : vars) spec.environment.push_back(v);
        ostrel::Process process(ostrel::QtScheduler::shared());
        ProgressGuard guard(quiet, {folder()});
        process.onOutLine([&guard](const std::string&) { guard.progressed(); });
        process.onErrLine([&guard](const std::string&) { guard.progressed(); });
        ScriptedRunResult result;
        if (!process.start(spec)) return result;
        // Ended once hung, then waited for to its end (a kill follows a deaf one).
        bool hung = false;
        pumpWhileProgressing([&] { return process.hasEnded(); }, [&] {
            if (!hung && guard.hung()) {
                hung = true;
                process.terminate();
            }
            return false;
        });
        const ostrel::ProcessResult& ended = process.result();
        result.started = ended.started;
        result.timedOut = ended.timedOut || hung;
        result.exit = ended.signal ? -ended.signal : ended.exit;
        result.out = ended.out;
        result.err = ended.err;
        return result;
    }

    // The PNG files the run left, by name, in name order.
    std::vector<std::string> pictures() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(shots(), ec))
            if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Copies each named snapshot ("01-empty-light") into the build's shots/.
    void keep(const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            std::error_code ec;
            std::filesystem::copy_file(shots() / (name + ".png"), shotsFolder() / ("scripted-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }

private:
    std::filesystem::path editor_;
    fixtures::MediaFolder folder_;
};

}  // namespace fakes
