// scripts/check-layers over a copy of this tree: the copy as it is passes, and
// each include planted across a layer the wrong way, each project field
// written outside the model and its features, each nested event loop or
// synchronous ask in the editor, and each include or name of the preview
// controller in the editor beyond its adapter and documents/, fails naming
// its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptTree.h"

namespace fs = std::filesystem;

namespace {

using scripttest::ScriptRun;

ScriptRun checkLayers(const fs::path& root) { return scripttest::runScript("scripts/check-layers", root); }

struct Plant {
    const char* file;
    const char* include;
    bool allowed;
};

TEST(CheckLayers, FailsOnEachIncludeThatCrossesALayerTheWrongWay) {
    scripttest::TreeCopy tree("check-layers", {"base", "engine", "OstrelBindings", "ffi", "OstrelKit", "NimbaloApp",
                                               "trevanta_mcp", "foldcast", "tests"});
    const ScriptRun clean = checkLayers(tree.root());
    ASSERT_EQ(clean.status, 0) << clean.output;

    const Plant plants[] = {
        {"engine/planted.cpp", "#include \"OstrelKit/platform/Json.h\"", false},
        {"engine/planted.h", "#include \"OstrelBindings/Style.h\"", false},
        {"engine/planted.cpp", "#include \"ffi/Fault.h\"", false},
        {"OstrelKit/platform/planted.cpp", "#include \"engine/Style.h\"", false},
        {"OstrelKit/platform/planted.cpp", "#include \"../../engine/Style.h\"", false},
        {"OstrelKit/planted.cpp", "#include \"ffi/Fault.h\"", false},
        {"OstrelKit/planted.cpp", "#include <QWidget>", false},
        {"OstrelKit/planted.cpp", "#include <QtWidgets/QLabel>", false},
        {"trevanta_mcp/planted.cpp", "#include <QApplication>", false},
        {"OstrelBindings/planted.h", "#include \"ffi/Fault.h\"", false},
        {"foldcast/planted.cpp", "#include \"OstrelKit/platform/Json.h\"", false},
        {"tests/OstrelKit/planted_test.cpp", "#include \"engine/Style.h\"", false},
        {"tests/engine/planted_test.cpp", "#include \"support/GpuTest.h\"", true},
        {"NimbaloApp/planted.cpp", "#include <QWidget>", true},
        {"NimbaloApp/model/planted.cpp", "#include <QWidget>", false},
        {"tests/NimbaloApp/model/planted_test.cpp", "#include <QtWidgets/QLabel>", false},
        {"NimbaloApp/model/planted.cpp", "#include \"NimbaloApp/shell/Window.h\"", false},
        {"NimbaloApp/planted.cpp", "#include \"NimbaloApp/model/AppModel.h\"", true},
        {"NimbaloApp/model/planted.cpp", "#include \"OstrelKit/platform/Json.h\"", true},
        {"ffi/planted.cpp", "#include \"engine/Style.h\"", true},
        {"OstrelKit/planted.cpp", "#include \"base/Result.h\"", true},
        {"OstrelKit/planted.cpp", "#include <QString>", true},
        {"OstrelBindings/planted.cpp", "#include \"ffi/Fault.h\"", true},
        // Headless view models never use widgets; widget folders reach only
        // views, the model and the kit, never one another.
        {"NimbaloApp/views/planted.h", "#include <QWidget>", false},
        {"NimbaloApp/views/planted.cpp", "#include <QtWidgets/QLabel>", false},
        {"tests/NimbaloApp/views/planted_test.cpp", "#include <QPushButton>", false},
        {"NimbaloApp/views/planted.h", "#include \"NimbaloApp/preview/widgets/PreviewWidget.h\"", false},
        {"NimbaloApp/views/planted.h", "#include \"NimbaloApp/documents/Recovery.h\"", false},
        {"NimbaloApp/views/planted.h", "#include \"NimbaloApp/model/AppModel.h\"", true},
        {"NimbaloApp/timeline/planted.cpp", "#include \"NimbaloApp/preview/widgets/PreviewWidget.h\"", false},
        {"NimbaloApp/timeline/planted.cpp", "#include \"../preview/widgets/PreviewWidget.h\"", false},
        {"NimbaloApp/timeline/planted.cpp", "#include \"NimbaloApp/views/Rows.h\"", true},
        {"NimbaloApp/timeline/planted.cpp", "#include \"NimbaloApp/shell/Window.h\"", false},
        {"NimbaloApp/timeline/widgets/planted.cpp", "#include <QWidget>", true},
        {"NimbaloApp/shell/planted.cpp", "#include \"NimbaloApp/timeline/TimelineWidget.h\"", true},
        {"NimbaloApp/model/planted.cpp", "#include \"NimbaloApp/views/Rows.h\"", false},
        // Widget folders take the kit, never the shell (their tests may set the
        // shell's window up); the kit reaches neither the shell nor a widget
        // folder, and only its widgets/ uses Qt Widgets.
        {"NimbaloApp/timeline/widgets/planted.cpp", "#include \"../../shell/Icons.h\"", false},
        {"NimbaloApp/agent/zerotouch/planted.h", "#include \"NimbaloApp/shell/Menus.h\"", false},
        {"NimbaloApp/timeline/planted.cpp", "#include \"NimbaloApp/kit/Watches.h\"", true},
        {"tests/NimbaloApp/timeline/planted_gui_test.cpp", "#include \"NimbaloApp/shell/widgets/ModePages.h\"", true},
        {"NimbaloApp/kit/planted.h", "#include \"NimbaloApp/shell/MenuInputs.h\"", false},
        {"NimbaloApp/kit/widgets/planted.cpp", "#include \"NimbaloApp/inspector/widgets/ValueSlider.h\"", false},
        {"NimbaloApp/kit/widgets/planted.cpp", "#include \"NimbaloApp/views/Rows.h\"", true},
        {"NimbaloApp/kit/planted.cpp", "#include <QWidget>", false},
        {"NimbaloApp/views/planted.h", "#include \"NimbaloApp/kit/Watches.h\"", false},
        // In the shell, canvas, inspector and timeline only widgets/ uses Qt
        // Widgets; the plain classes beside it and their unit tests do not.
        {"NimbaloApp/shell/planted.cpp", "#include <QWidget>", false},
        {"NimbaloApp/shell/widgets/planted.cpp", "#include <QWidget>", true},
        {"NimbaloApp/canvas/planted.h", "#include <QtWidgets/QLabel>", false},
        {"NimbaloApp/canvas/widgets/planted.h", "#include <QtWidgets/QLabel>", true},
        {"NimbaloApp/inspector/planted.cpp", "#include <QSlider>", false},
        {"NimbaloApp/timeline/planted.cpp", "#include <QWidget>", false},
        {"tests/NimbaloApp/shell/planted_test.cpp", "#include <QWidget>", false},
        {"tests/NimbaloApp/shell/planted_gui_test.cpp", "#include <QWidget>", true},
        {"NimbaloApp/presets/planted.cpp", "#include <QWidget>", true},
        {"NimbaloApp/documents/planted.cpp", "#include <QWidget>", true},
        {"NimbaloApp/shell/planted.cpp", "#include <QPainter>", true},
        // The framework's folders reach only those before them in its order.
        {"OstrelKit/media/planted.cpp", "#include \"OstrelKit/export/ExportStats.h\"", false},
        {"OstrelKit/timeline/planted.h", "#include \"../media/Footage.h\"", false},
        {"OstrelKit/records/planted.h", "#include \"OstrelKit/project/ProjectFile.h\"", false},
        {"OstrelKit/unlisted/planted.h", "#include \"OstrelKit/media/Footage.h\"", false},
        {"OstrelKit/preview/planted.h", "#include \"OstrelKit/export/ExportStats.h\"", true},
        {"OstrelKit/media/planted.h", "#include \"OstrelKit/timeline/EditList.h\"", true},
        {"tests/OstrelKit/media/planted_test.cpp", "#include \"OstrelKit/export/ExportStats.h\"", true},
        // Project fields are written by the model and its features alone.
        {"NimbaloApp/timeline/planted.cpp", "void f(AppModel& model) { model.setTitles({}); }", false},
        {"NimbaloApp/inspector/widgets/planted.cpp", "    m_.updateAudio([](auto& a) { a.clips.clear(); });", false},
        {"NimbaloApp/shell/planted.cpp", "    f.model.setStyle(style);", false},
        {"NimbaloApp/editing/planted.cpp", "    model_.setTitles({});", true},
        {"NimbaloApp/direction/planted.cpp", "    m.setShots({});", true},
        // Agent ops and scripted runs ask the features, as the window's controls do.
        {"NimbaloApp/editing/agent/planted.cpp", "        model.setTitles(std::move(titles));", false},
        {"NimbaloApp/editing/agent/planted.cpp", "    f.model.setColor1(opaque(*first));", false},
        {"NimbaloApp/editing/scripted/planted.cpp", "    model.setMotion(motion);", false},
        {"NimbaloApp/editing/agent/planted.cpp", "    accepted(window.items.editTitles(edit));", true},
        {"NimbaloApp/timeline/planted.cpp", "    preview.setStyle(style);", true},
        {"NimbaloApp/timeline/planted.cpp", "    f.items.updateAudio(id, change);", true},
        // The editor reaches the preview controller through its seam; its
        // adapter and the window's composition include the controller.
        {"NimbaloApp/shell/scripted/planted.cpp", "#include \"OstrelKit/preview/Preview.h\"", false},
        {"NimbaloApp/timeline/widgets/planted.cpp", "#include \"OstrelKit/preview/Preview.h\"", false},
        {"NimbaloApp/shell/planted.cpp", "#include \"OstrelKit/preview/PreviewFaces.h\"", true},
        {"NimbaloApp/documents/planted.cpp", "#include \"OstrelKit/preview/Preview.h\"", true},
        // Nor does it name the controller: no forward declaration, no pointer to one.
        {"NimbaloApp/canvas/widgets/planted.h", "class PreviewController;", false},
        {"NimbaloApp/inspector/widgets/planted.cpp", "    std::shared_ptr<ostrel::PreviewController> preview_;", false},
        {"NimbaloApp/shell/widgets/planted.h", "    std::weak_ptr<PreviewController> controller;", false},
        {"NimbaloApp/model/planted.cpp", "double s = ostrel::PreviewController::kShortestRecording;", false},
        {"NimbaloApp/documents/planted.cpp", "    auto c = std::make_shared<ostrel::PreviewController>(w, h, s);",
         true},
        // Outside the preview the editor takes the faces it needs, and only
        // the model and its features push.
        {"NimbaloApp/canvas/widgets/planted.h", "    ostrel::IPreview* preview = nullptr;", false},
        {"NimbaloApp/canvas/widgets/planted.h", "    const ostrel::PreviewQuery* preview = nullptr;", true},
        {"NimbaloApp/timeline/widgets/planted.cpp", "    model.push().setStyle(style);", false},
        {"NimbaloApp/editing/planted.cpp", "    model_.push().setStyle(style);", true},
        {"NimbaloApp/timeline/widgets/planted.cpp", "    model.transport().seek(t);", true},
        // Nothing in the editor waits in a loop of its own, and the prompter's asks are awaited.
        {"NimbaloApp/shell/widgets/planted.cpp", "    box->exec();", false},
        {"NimbaloApp/inspector/widgets/planted.cpp", "    QEventLoop loop;", false},
        {"NimbaloApp/documents/planted.cpp", "    QCoreApplication::processEvents();", false},
        {"NimbaloApp/editing/planted.cpp", "    auto v = QCoro::waitFor(task);", false},
        {"NimbaloApp/exporting/widgets/planted.cpp", "    QMessageBox::warning(this, t, m);", false},
        {"NimbaloApp/styles/widgets/planted.cpp", "    auto f = QFileDialog::getOpenFileName(this);", false},
        {"NimbaloApp/editing/planted.cpp", "    const auto a = model_.prompter()->alert(q);", false},
        {"NimbaloApp/presets/planted.cpp", "    const auto n = prompter_.askName(q);", false},
        {"NimbaloApp/documents/planted.cpp", "    auto f = prompter->openOne(panel);", false},
        {"NimbaloApp/model/planted.h", "    virtual std::optional<size_t> alert(const AlertQuestion& q) = 0;", false},
        {"NimbaloApp/editing/planted.cpp", "    co_await prompter_.alerted(q, token);", true},
        {"NimbaloApp/editing/planted.cpp", "    prompter->ask(q, reply);", false},
        {"NimbaloApp/timeline/widgets/planted.cpp", "    menu.exec(event->globalPos());", true},
        {"NimbaloApp/canvas/widgets/planted.cpp", "    s.chooseFolder();", true},
        // A refusal of a value outside an argument's choices is made from its row.
        {"NimbaloApp/editing/agent/planted.cpp",
         "    throw Refusal(\"BAD_REQUEST\", \"align is left, center or right\");", false},
        {"NimbaloApp/editing/agent/planted.cpp",
         "    throw badRequest(\"preset is one of boldPop, cleanPill, minimal\");", false},
        {"NimbaloApp/agent/planted.cpp", "    throw Refusal(\"BAD_REQUEST\", \"layer is front or back.\");", false},
        {"NimbaloApp/editing/agent/planted.cpp", "    throw AgentArgs::unlisted(kTitleTool, \"align\");", true},
        // And so is one of a number outside an argument's range.
        {"NimbaloApp/editing/agent/planted.cpp",
         "    throw Refusal(\"BAD_REQUEST\", \"rate is 0.1 to 8 (1 is as recorded).\");", false},
        {"NimbaloApp/editing/agent/planted.cpp",
         "    throw Refusal(\"BAD_REQUEST\", \"rotation is degrees from -180 to 180.\");", false},
        {"NimbaloApp/editing/agent/planted.cpp",
         "    throw AgentArgs::outOfRange(kTimelineTool, \"rate\", AgentArgs::kAsRecorded);", true},
        // Every agent op, whether or not it declares fields yet, reads its
        // arguments by field; only the readers read a request by key.
        {"NimbaloApp/editing/agent/planted.cpp", "    const auto by = AgentArgs::number(args, \"by\");", false},
        {"NimbaloApp/editing/agent/planted.h", "    if (args.contains(\"x\")) return;", false},
        {"NimbaloApp/editing/agent/planted.cpp", "    const Move asked = AgentArgs::parse<Move>(args);", true},
    };
    for (const Plant& p : plants) {
        const fs::path file = tree.root() / p.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "// planted\n" << p.include << "\n";
        const ScriptRun run = checkLayers(tree.root());
        fs::remove(file);
        if (p.allowed) {
            EXPECT_EQ(run.status, 0) << p.file << ": " << p.include << "\n" << run.output;
        } else {
            EXPECT_NE(run.status, 0) << p.file << ": " << p.include << "\n" << run.output;
            EXPECT_NE(run.output.find(std::string(p.file) + ":2:"), std::string::npos) << run.output;
        }
    }
}

}  // namespace
