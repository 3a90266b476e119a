#include "NimbaloApp/shell/scripted/widgets/DesktopRun.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "OstrelKit/preview/PreviewFaces.h"
#include "NimbaloApp/shell/scripted/ShotScript.h"
#include "NimbaloApp/shell/scripted/widgets/ShotWindow.h"

namespace nimbalo::ShotScript {

namespace {

void writeLine(std::FILE* to, const std::string& line) {
    std::fputs((line + "\n").c_str(), to);
    std::fflush(to);
}

}  // namespace

ScriptedRun desktopRun(std::function<void()> quit) {
    return [quit = std::move(quit)](Features& window) {
        ShotPorts ports;
        ports.surface = std::make_shared<ShotWindow>(window.model.readBack().lastFrameReader());
        ports.out = [](const std::string& line) { writeLine(stdout, line); };
        ports.err = [](const std::string& line) { writeLine(stderr, line); };
        ports.quit = [quit] {
            std::fflush(stdout);
            if (quit) quit();
        };
        ports.fail = [](int status) {
            std::fflush(stdout);
            QApplication::exit(status);
        };
        ports.tempFolder = QDir::tempPath().toStdString();
        ports.checkFiles = true;
        if (auto* live = dynamic_cast<ControllerPreview*>(&window.model.query()))
            ports.holdPlayback = [live](bool held) { live->holdPlayback(held); };
        start(window, std::move(ports));
    };
}

}  // namespace nimbalo::ShotScript
