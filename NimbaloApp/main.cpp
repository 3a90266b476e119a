#include <QApplication>

#include <filesystem>
#include <memory>
#include <optional>

#include "NimbaloApp/preview/PreviewWindow.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/preview/SystemServices.h"

// The desktop editor. For now: one project window playing a recording (the
// file given on the command line, else a sample) in the live preview.
int main(int argc, char** argv) {
    // Before Qt lists the fonts, so stored names such as "SF Pro" find their stand-ins.
    ostrel::setUpFonts();
    QApplication app(argc, argv);
    // Qt has just taken the user's locale for everything; numbers stay in C.
    ostrel::NumText::useCNumbers();
    QApplication::setApplicationName("Trevanta");
    std::optional<std::filesystem::path> file;
    if (argc > 1) file = std::filesystem::path(argv[1]);
    nimbalo::PreviewWindow window(std::make_shared<ostrel::SystemPreviewServices>(), file);
    window.show();
    return app.exec();
}
