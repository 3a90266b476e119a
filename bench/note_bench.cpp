// One note end to end against the scripted coding agent: the project's
// description through the built agent server, the agent's launch (the fake
// tools run as claude, starting their own agent server from the tools file
// and adding a title over the agent link), the answer read into a take and
// both pictures rendered on the engine. The note's step is undone outside
// the timing.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchMovie.h"
#include "BenchWindow.h"
#include "FakePreview.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/AppModel.h"

namespace {

struct NoteEditor {
    ostrel::WorkerPool windowWorkers{2};
    std::unique_ptr<nimbalo::AppModel> model;
    std::unique_ptr<nimbalo::Features> features;
    std::string folder = "/tmp/note-bench-XXXXXX";
    std::unique_ptr<nimbalo::AgentBridge> bridge;
    std::string error;

    NoteEditor() {
        bench_window::application("note_bench");
        if (!::mkdtemp(folder.data())) {
            error = "no temporary folder";
            return;
        }
        const std::filesystem::path root = folder;
        const auto movie = root / "take.mp4";
        bench_movie::MovieShape shape;
        shape.width = 640;
        shape.height = 360;
        shape.frames = 30;
        error = bench_movie::writeMovie(movie, shape);
        if (!error.empty()) return;
        model = std::make_unique<nimbalo::AppModel>(nimbalo::AppModel::Services{
            std::make_unique<fakes::FakePreview>(), nullptr, nullptr, nullptr, nullptr, &windowWorkers});
        features = std::make_unique<nimbalo::Features>(*model);
        model->setFootage(ostrel::Footage::single(movie, 1));
        nimbalo::AgentBridgePorts ports;
        ports.windows = [this] {
            nimbalo::AgentWindow window;
            window.model = model.get();
            window.features = features.get();
            return nimbalo::AgentWindowList{window};
        };
        ports.socket = root / "a.sock";
        setenv("KESTRUNE_AGENT_SOCKET", ports.socket.c_str(), 1);
        bridge = std::make_unique<nimbalo::AgentBridge>(ports);
        bridge->update();

        const auto claude = root / "claude";
        std::filesystem::create_symlink(KESTRUNE_FAKE_TOOLS, claude);
        const nlohmann::json script = {
            {"lines",
             {{{"call", "edit_title"},
               {"arguments", {{"project", "{{project}}"}, {"op", "add"}, {"text", "Hi"}, {"undo_group", "{{undo_group}}"}}}},
              {{"type", "result"}, {"result", "Added a title.\n@ 0.5"}}}}};
        setenv("KESTRUNE_FAKE_CLAUDE", script.dump().c_str(), 1);
        nimbalo::NoteSession::shared() =
            nimbalo::NoteSession::Tools{claude, false, std::filesystem::path(TREVANTA_MCP), root};
    }
    ~NoteEditor() {
        if (bridge) bridge->stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_NoteEndToEnd(benchmark::State& state) {
    NoteEditor editor;
    if (!editor.error.empty() || !editor.bridge || !editor.bridge->running()) {
        state.SkipWithError(editor.error.empty() ? "the bridge did not listen" : editor.error.c_str());
        return;
    }
    nimbalo::NoteSession& notes = editor.features->notes;
    for (auto _ : state) {
        notes.give("Add a title");
        const auto finished = [&] {
            if (notes.notes().empty()) return false;
            const nimbalo::CutNote& n = notes.notes().back();
            return n.state != nimbalo::NoteState::working &&
                   (n.state != nimbalo::NoteState::done || (!n.takes.empty() && n.takes.back().image && n.before));
        };
        while (!finished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (notes.notes().back().takes.empty()) {
            state.SkipWithError(notes.notes().back().status.c_str());
            break;
        }
        state.PauseTiming();
        notes.forget(notes.notes().back().id);
        editor.model->undo();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_NoteEndToEnd)->Unit(benchmark::kMillisecond);

}  // namespace
