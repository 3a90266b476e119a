#include "NimbaloApp/documents/ProjectWindowController.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/documents/DocumentClosing.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/inspector/widgets/ColorWell.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/shell/widgets/MenuBarRenderer.h"
#include "NimbaloApp/shell/widgets/ProjectContent.h"
#include "NimbaloApp/shell/widgets/ProjectToolbar.h"
#include "NimbaloApp/shell/widgets/UnkeptBanner.h"
#include "OstrelKit/platform/HeapTrim.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

ProjectWindowController::ProjectWindowController(ProjectDocument& document, ProjectDocumentController* controller,
                                                 BusyWork* work, Prompter* prompter, Defaults* defaults,
                                                 ShellPorts shell)
    : document_(document), controller_(controller), work_(work), prompter_(prompter), defaults_(defaults) {
    setObjectName(frameName);
    if (!work_) {
        ownWork_ = featuresBusyWork(document.features());
        work_ = ownWork_.get();
    }
    // Only a preview that draws frames gives the canvas its stage.
    if (!shell.preview && document.features().model.readBack().drawsFrames())
        shell.preview = &document.features().model.faces();
    if (shell.menus) installMenuBar(this, shell.menus);
    makeCoverWatch_ = shell.coverWatch;
    releaseColorPanelWhenLeft(this);
    toolbar_ = new ProjectToolbar(document.features(), shell, this);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    // The banner of changes kept nowhere stands over the content, hidden until needed.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    unkeptBanner_ = new UnkeptBanner(central);
    content_ = new ProjectContent(document.features(), std::move(shell), central);
    column->addWidget(unkeptBanner_);
    column->addWidget(content_, 1);
    setCentralWidget(central);
    title_ = document.displayName();
    content_->onSubtitle([this](const std::string& subtitle) {
        subtitle_ = subtitle;
        showTitle();
    });
    resize(initialWidth, initialHeight);
    setMinimumSize(minimumWidth, minimumHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    const auto stored = defaults_ ? defaults_->object(std::string("frame.") + frameName) : std::nullopt;
    if (stored && stored->typeId() == QMetaType::QString) {
        const QStringList parts = stored->toString().split(' ');
        bool ok = parts.size() == 4;
        int v[4] = {0, 0, 0, 0};
        for (int i = 0; ok && i < 4; ++i) v[i] = parts[i].toInt(&ok);
        if (ok && v[2] > 0 && v[3] > 0) setGeometry(v[0], v[1], v[2], v[3]);
    }
}

void ProjectWindowController::storeFrame() {
    if (!defaults_ || dismissed_ || !QMainWindow::isVisible()) return;
    const QRect g = geometry();
    defaults_->set(std::string("frame.") + frameName, QStringLiteral("%1 %2 %3 %4")
                                                          .arg(g.x())
                                                          .arg(g.y())
                                                          .arg(g.width())
                                                          .arg(g.height()));
}

void ProjectWindowController::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    storeFrame();
}

void ProjectWindowController::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    storeFrame();
}

void ProjectWindowController::setTitle(const std::string& title) {
    title_ = title;
    showTitle();
}

void ProjectWindowController::showTitle() {
    // One title line on Linux: the subtitle follows the name and its edited mark.
    setWindowTitle(QString::fromStdString(title_) + "[*] \u2014 " + QString::fromStdString(subtitle_));
}

void ProjectWindowController::setEdited(bool edited) { setWindowModified(edited); }

void ProjectWindowController::showUnkept(const std::optional<UnkeptNotice>& notice) { unkeptBanner_->show(notice); }

void ProjectWindowController::show() {
    if (dismissed_) return;
    QMainWindow::show();
    raise();
    activateWindow();
}

void ProjectWindowController::dismiss() {
    dismissed_ = true;
    hide();
}

void ProjectWindowController::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window's own surface exists from its first show: its exposure and
    // its being covered are heard from then on.
    if (QWindow* surface = windowHandle()) surface->installEventFilter(this);
    if (makeCoverWatch_ && !coverWatch_)
        coverWatch_ = makeCoverWatch_(*this, [this](bool covered) {
            covered_ = covered;
            sightChanged();
        });
}

bool ProjectWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle()) sightChanged();
    return QMainWindow::eventFilter(watched, event);
}

bool ProjectWindowController::seen() const {
    const QWindow* surface = windowHandle();
    return !isMinimized() && !covered_ && (!surface || surface->isExposed());
}

void ProjectWindowController::sightChanged() {
    if (dismissed_) return;
    // A window out of sight plays and renders for nobody, at the cost of the
    // one in front.
    if (!sight_) sight_ = std::make_unique<PreviewSight>(document_.model().query(), document_.model().transport());
    sight_->changed(seen());
}

void ProjectWindowController::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        sightChanged();
        return;
    }
    if (event->type() != QEvent::ActivationChange || dismissed_) return;
    if (isActiveWindow()) {
        ActiveProject::shared().becameMain(document_.sharedModel());
        if (controller_) controller_->documentBecameMain(&document_);
    } else if (controller_ && controller_->currentDocument() == &document_) {
        controller_->documentBecameMain(nullptr);
    }
}

void ProjectWindowController::closeEvent(QCloseEvent* event) {
    if (dismissed_) {
        event->accept();
        return;
    }
    event->ignore();
    // A close while its questions are up waits for their answers.
    if (closing_.running() > 0) return;
    closing_.keep(closeTask(closing_.token()));
}

ostrel::Task<> ProjectWindowController::closeTask(ostrel::CancelToken token) {
    const bool idle = co_await WindowClosing::mayClose(document_.features(), work_, prompter_, token);
    if (!idle) co_return;
    // Its changes are saved, or the user let them go, before it goes.
    const bool settled = co_await DocumentClosing::settle(document_, prompter_, token);
    if (!settled) co_return;
    // The document closes on a later turn: it lets go of this window.
    ProjectDocument* document = &document_;
    QTimer::singleShot(0, this, [document] {
        ostrel::HeapTrim::shared().soon();  // once the window's renderers and decoders are gone
        document->close();
    });
}

}  // namespace nimbalo
