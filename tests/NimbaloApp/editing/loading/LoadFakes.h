#pragma once
// A window model wired for loading: a stepped clock, the recording preview,
// settings and recent files in a temporary folder, a scripted prompter, and
// fakes of the document layer, the island finder and the tap scan.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "support/FakePrompter.h"

namespace nimbalo::test {

struct FakeDocument final : DocumentPort {
    int loaded = 0;
    int failed = 0;
    std::vector<std::filesystem::path> projects;
    std::vector<std::filesystem::path> documents;
    void projectLoaded() override { ++loaded; }
    void openFailed() override { ++failed; }
    void openProject(const std::filesystem::path& file) override { projects.push_back(file); }
    void openDocument(const std::filesystem::path& file) override { documents.push_back(file); }
};

// Finds the island that the picture's width names, from a table.
struct FakeIslands final : IslandFinder {
    std::map<int, IslandBox> byWidth;
    int asked = 0;
    std::optional<IslandBox> find(const ostrel::VideoFrame& picture) override {
        ++asked;
        auto it = byWidth.find(picture.width());
        if (it == byWidth.end()) return std::nullopt;
        return it->second;
    }
};

struct FakeTapScan final : TapScan {
    struct Run {
        ostrel::Footage footage;
        ostrel::LatestWork::Ticket scan;
        bool amendStep;
    };
    std::vector<Run> runs;
    void run(Scans&, const ostrel::Footage& footage, const ostrel::LatestWork::Ticket& scan,
             bool amendStep) override {
        runs.push_back({footage, scan, amendStep});
    }
};

struct LoadRig {
    QTemporaryDir folder;
    VirtualScheduler clock;
    fakes::FakePreview* preview = nullptr;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<AppWide> appWide;
    FakePrompter prompter;
    FakeDocument document;
    FakeIslands islands;
    FakeTapScan taps;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<Features> features;

    LoadRig() {
        defaults = std::make_unique<Defaults>(std::filesystem::path(folder.filePath("Trevanta.json").toStdString()));
        appWide = std::make_unique<AppWide>(*defaults, PresetLibrary{});
        auto p = std::make_unique<fakes::FakePreview>();
        preview = p.get();
        model = std::make_unique<AppModel>(
            AppModel::Services{std::move(p), &clock, defaults.get(), appWide.get(), nullptr, &inlineWorkers()});
        features = std::make_unique<Features>(*model);
        features->loading.ports().document = &document;
        features->scans.ports().islands = &islands;
        features->scans.ports().tapScan = &taps;
        model->setPrompter(&prompter);
        // Thumbnails without an engine renderer: loads refresh them.
        features->pictures.ports.makeThumbnailRenderer = [](int w, int h) {
            return std::make_unique<ostrel::ThumbnailRenderer>(
                w, h, [](const ostrel::RenderSettings&) { return std::unique_ptr<ostrel::FrameRendererProtocol>(); });
        };
        clock.turn();
    }
    AppModel& m() { return *model; }
    Features& f() { return *features; }
    Loading& loading() { return features->loading; }
    // Runs every turn and delay of a load (the 0.7 s settle included).
    void finish() { clock.advance(1.0); }

    // An empty file standing in for a recording; the preview's answer is fixed.
    std::filesystem::path touch(const std::string& name) const {
        const std::filesystem::path p = std::filesystem::path(folder.path().toStdString()) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        return p;
    }
};

}  // namespace nimbalo::test
