#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <filesystem>
#include <memory>

#include "NimbaloApp/preview/PreviewWidget.h"
#include "NimbaloApp/preview/SampleRecording.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"

// The desktop editor. For now: one project window playing a recording (the
// file given on the command line, else a sample) in the live preview.
int main(int argc, char** argv) {
    // Before Qt lists the fonts, so stored names such as "SF Pro" find their stand-ins.
    ostrel::setUpFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trevanta");
    QMainWindow window;
    window.setWindowTitle("Trevanta");

    auto preview = std::make_shared<ostrel::PreviewController>(1280, 720,
                                                               std::make_shared<ostrel::SystemPreviewServices>());
    auto* view = new nimbalo::PreviewWidget(preview, &window);
    window.setCentralWidget(view);
    window.resize(1280, 800);

    std::optional<std::filesystem::path> file;
    if (argc > 1)
        file = std::filesystem::path(argv[1]);
    else
        file = nimbalo::sampleRecording();
    if (!file) {
        window.statusBar()->showMessage("Couldn't make the sample recording.");
    } else if (!preview->load(*file)) {
        window.statusBar()->showMessage(QString::fromStdString(preview->error().value_or("Couldn't open the recording.")));
    } else {
        window.statusBar()->showMessage(QString::fromStdString(file->filename().string()));
    }
    window.show();
    return app.exec();
}
