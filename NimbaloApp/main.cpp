#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/documents/AppInfo.h"
#include "NimbaloApp/documents/DesktopRoot.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/FileAccess.h"
#include "NimbaloApp/shell/DesktopOpen.h"
#include "NimbaloApp/shell/DesktopSeams.h"
#include "NimbaloApp/shell/MenuInputs.h"
#include "NimbaloApp/shell/widgets/MenuBarRenderer.h"
#include "NimbaloApp/shell/widgets/TextFieldRoute.h"
#include "NimbaloApp/preview/SampleRecording.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/preview/SystemServices.h"

// The desktop editor. For now: one project window showing the file given on
// the command line, else the sample recording, as the documents open it.
int main(int argc, char** argv) {
    // Before Qt lists the fonts, so stored names such as "SF Pro" find their stand-ins.
    ostrel::setUpFonts();
    QApplication app(argc, argv);
    // Qt has just taken the user's locale for everything; numbers stay in C.
    ostrel::NumText::useCNumbers();
    QApplication::setApplicationName("Trevanta");

    auto parts = nimbalo::desktopWindowParts(nimbalo::WindowParts{}, std::make_shared<ostrel::SystemPreviewServices>());
    nimbalo::DesktopCursorStack cursors;
    nimbalo::TextFieldRoute textRoute;
    nimbalo::DesktopOpen desktop;
    auto menus = std::make_shared<nimbalo::MenuInputs>();
    menus->appWide = &nimbalo::AppWide::shared();
    menus->defaults = &nimbalo::Defaults::shared();
    menus->text = &textRoute;
    menus->desktop = &desktop;
    menus->appName = nimbalo::AppInfo::name();
    menus->sandboxed = nimbalo::FileAccess::sandboxed();
    menus->app.showAbout = [name = menus->appName] { nimbalo::showAboutPanel(name); };
    menus->app.closeFrontWindow = [inputs = menus.get()] { nimbalo::closeFrontWindow(*inputs); };
    menus->app.quit = [] { QApplication::closeAllWindows(); };

    nimbalo::ShellPorts shell;
    shell.sandboxed = nimbalo::FileAccess::sandboxed();
    shell.cursors = &cursors;
    shell.menus = menus;
    auto documents = nimbalo::makeDesktopDocuments(parts, std::move(shell));
    menus->app.newDocument = [d = documents.get()] { d->newDocument(); };
    menus->app.openFile = [d = documents.get()](const std::filesystem::path& file) { d->openFile(file); };

    const auto file = nimbalo::commandLineFile(std::vector<std::string>(argv, argv + argc));
    if (const auto opened = file ? file : nimbalo::sampleRecording())
        documents->openFile(*opened);
    else
        documents->ensureWindow();
    const int status = app.exec();
    documents.reset();  // the windows and their previews go while the application is still there
    return status;
}
