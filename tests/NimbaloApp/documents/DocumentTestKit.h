#pragma once
// Documents and their controller wired to recording windows, a scripted
// prompter, a stepped clock and a model loading that records what it got.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "support/FakePrompter.h"
#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo::test {

class FakeWindow final : public ProjectWindow {
public:
    std::string title;
    bool edited = false;
    bool restorable = false;
    bool visible = false;
    bool dismissed = false;
    std::optional<UnkeptNotice> unkept;
    void setTitle(const std::string& t) override { title = t; }
    void setEdited(bool e) override { edited = e; }
    void setRestorable(bool r) override { restorable = r; }
    bool isVisible() const override { return visible; }
    void show() override { visible = !dismissed; }
    void dismiss() override {
        dismissed = true;
        visible = false;
    }
    void showUnkept(const std::optional<UnkeptNotice>& notice) override { unkept = notice; }
};

class TempFolder {
public:
    TempFolder() {
        root_ = std::filesystem::temp_directory_path() /
                ("docs-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempFolder() { std::filesystem::remove_all(root_); }
    std::filesystem::path operator/(const std::string& name) const { return root_ / name; }
    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path file(const std::string& name, const std::string& text = "movie") const {
        const auto p = root_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path root_;
};

// A disk with no room left, as the file module meets it: every flush of a
// written file fails with ENOSPC while `full`.
class FullDisk {
public:
    bool full = true;
    FullDisk() {
        calls_.flush = [this](int fd) {
            if (!full) return ::fsync(fd);
            errno = ENOSPC;
            return -1;
        };
        ostrel::SafeFs::setFileCallsForTests(&calls_);
    }
    ~FullDisk() { ostrel::SafeFs::setFileCallsForTests(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    ostrel::SafeFs::FileCalls calls_;
};

struct DocumentRig {
    VirtualScheduler clock;
    FakePrompter prompts;
    std::vector<std::filesystem::path> mediaLoads;
    int projectLoads = 0;
    int looksTaken = 0;
    bool lastLoadUnsaved = false;
    std::string home = "/home/al";
    uint64_t freeBytes = uint64_t{1} << 30;  // on every disk
    std::unique_ptr<ProjectDocumentController> controller;

    DocumentRig() {
        DocumentServices s;
        s.scheduler = &clock;
        s.prompter = &prompts;
        s.makeModel = [this] {
            return makeFeatures(std::make_shared<AppModel>(
                AppModel::Services{std::make_unique<fakes::FakePreview>(), &clock, nullptr, nullptr, nullptr,
                                   &test::inlineWorkers()}));
        };
        s.makeWindow = [](ProjectDocument&) { return std::make_unique<FakeWindow>(); };
        s.loadProject = [this](Features& f, const ostrel::ProjectFile&, const ostrel::Footage& footage,
                               const std::optional<std::filesystem::path>&, bool unsaved) {
            ++projectLoads;
            lastLoadUnsaved = unsaved;
            f.model.setFootage(footage);
            if (auto* d = documentOf(f.model)) d->projectLoaded();
        };
        s.loadMedia = [this](Features& f, const std::filesystem::path& url) {
            mediaLoads.push_back(url);
            f.model.setFootage(ostrel::Footage::single(url, 5));
            if (auto* d = documentOf(f.model)) d->projectLoaded();
        };
        s.takeLook = [this](Features& into, AppModel& from) {
            ++looksTaken;
            into.model.setMotion(from.motion());
        };
        s.homeFolder = [this] { return home; };
        s.freeSpace = [this](const std::filesystem::path&) { return std::optional<uint64_t>(freeBytes); };
        controller = std::make_unique<ProjectDocumentController>(std::move(s));
    }
    ~DocumentRig() {
        controller.reset();
        clock.advance(1);
    }

    ProjectDocument* documentOf(const AppModel& m) const {
        for (auto* d : controller->projects())
            if (&d->model() == &m) return d;
        return nullptr;
    }
    static FakeWindow& windowOf(ProjectDocument* d) { return *static_cast<FakeWindow*>(d->window()); }
    void turn() { clock.advance(0.01); }
};

}  // namespace nimbalo::test
