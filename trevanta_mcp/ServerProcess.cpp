#include "trevanta_mcp/ServerProcess.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/ScreenText.h"
#include "trevanta_mcp/McpHandlers.h"
#include "trevanta_mcp/StdioLoop.h"
#include "trevanta_mcp/TextWarmup.h"
#include "trevanta_mcp/WorkInFlight.h"
#include "trevanta_mcp/project/AppStarter.h"
#include "trevanta_mcp/project/NotesGuard.h"
#include "trevanta_mcp/ToolCatalogue.h"

namespace mcp {

int takeProtocolOutput() {
    const int protocol = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (protocol < 0) return -1;
    if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return -1;
    return protocol;
}

void logErr(std::string_view text) {
    std::string line = "[trevanta-mcp] ";
    line.append(text);
    line.push_back('\n');
    while (::write(STDERR_FILENO, line.data(), line.size()) < 0 && errno == EINTR) {}
}

int serverMain(int argc, char** argv, AppLink& link, const std::function<bool()>& probe) {
    const int protocol = takeProtocolOutput();
    // A client that went away makes writes fail instead of killing the process.
    signal(SIGPIPE, SIG_IGN);
    // The server never shows a window.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ostrel::setUpFonts();
    QGuiApplication app(argc, argv);
    ostrel::NumText::useCNumbers();

    ToolCatalogue::definitions();
    DispatchSetup setup;
    if (const char* notes = std::getenv("KESTRUNE_NOTES_PROJECT"); notes && *notes) setup.notesProject = notes;
    logErr(std::string("started (") + kServerName + " " + kServerVersion + ")");
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--warm-text") return probe() ? 0 : 2;
    // The accurate level waits for the warm-up's verdict.
    ostrel::ScreenText::setAllowed(false);
    if (protocol < 0) {
        logErr("standard output can't be copied, so there is no channel to answer on.");
        return 1;
    }

    ostrel::QtScheduler& scheduler = ostrel::QtScheduler::shared();
    TextWarmup warmup(scheduler);
    warmup.start(QCoreApplication::applicationFilePath().toStdString());
    NotesGuard::TextWait textWait([&warmup] { return warmup.verdict(); }, scheduler);
    setup.textWait = &textWait;
    DetachedLauncher launcher(scheduler);
    WorkInFlight workers(ostrel::Workers::shared());
    AppStarter starter(link, launcher, scheduler, workers, argc > 0 ? argv[0] : "");
    setup.starter = &starter;
    ToolDispatch dispatch(link, workers, setup);
    McpHandlers handlers(dispatch);
    int status = 0;
    {
        StdioLoop loop(handlers, STDIN_FILENO, protocol);
        loop.start([] { QCoreApplication::exit(0); });
        status = app.exec();
    }
    // A call cut short by a client that went away is stopping on a worker:
    // it takes its partial output with it before the process ends.
    workers.waitUntilIdle();
    return status;
}

}  // namespace mcp
