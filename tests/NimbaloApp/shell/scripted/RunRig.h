#pragma once

// A scripted run over the editing rig's fake preview on virtual time: the
// window as a run sees it and the run's ports, recorded.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../editing/EditingRig.h"
#include "NimbaloApp/shell/scripted/ShotScript.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::test {

// The window as a run sees it: what it saved and how it looked.
struct FakeSurface final : ShotScript::ShotSurface {
    std::vector<std::string> saved;
    std::vector<bool> appearances;
    int placed = 0;
    void placeMainWindow() override { ++placed; }
    void writeSnapshot(const std::filesystem::path& file) override { saved.push_back(file.filename().string()); }
    void setAppearance(bool dark) override { appearances.push_back(dark); }
    void scrollInspector(double) override {}
};

struct RunRig {
    EditingRig rig;
    std::shared_ptr<FakeSurface> surface = std::make_shared<FakeSurface>();
    std::vector<std::string> out, err, opened;
    int quits = 0;
    std::optional<int> failed;
    AppWide* appWide = nullptr;
    // Whether a recording opens through the window's own loading, as in a
    // scripted run, rather than being recorded.
    bool ownOpening = false;
    ostrel::TaskScope scope;

    ShotScript::ShotPorts ports() {
        ShotScript::ShotPorts p;
        p.surface = surface;
        p.out = [this](const std::string& line) { out.push_back(line); };
        p.err = [this](const std::string& line) { err.push_back(line); };
        p.quit = [this] { ++quits; };
        p.fail = [this](int status) { failed = status; };
        p.open = [this](const std::filesystem::path& file) {
            opened.push_back(file.string());
            if (ownOpening) rig.f().loading.loadMedia(file);
        };
        p.tempFolder = "/nowhere";
        p.app = appWide;
        return p;
    }
    void run(std::map<std::string, std::string> vars, double seconds = 120) {
        vars.emplace("NIMBALO_SHOTS", "/nowhere/shots");
        scope.keep(ShotScript::runIfRequested(rig.f(), ShotScript::ShotEnv{std::move(vars)}, ports()));
        rig.clock.advance(seconds);
    }
    AppModel& m() { return rig.m(); }
};

}  // namespace nimbalo::test
