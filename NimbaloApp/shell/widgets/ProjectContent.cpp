#include "NimbaloApp/shell/widgets/ProjectContent.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "NimbaloApp/canvas/PreviewCanvasPoints.h"
#include "NimbaloApp/direction/MakeVideo.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/widgets/ExportSheet.h"
#include "NimbaloApp/exporting/widgets/ExportStatusItem.h"
#include "NimbaloApp/exporting/widgets/MakeVideoSheet.h"
#include "NimbaloApp/exporting/widgets/ShareMode.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/StatusRow.h"
#include "NimbaloApp/shell/widgets/CanvasSlot.h"
#include "NimbaloApp/shell/widgets/ModePages.h"
#include "NimbaloApp/shell/widgets/WindowFileSeams.h"
#include "NimbaloApp/shell/widgets/WindowKeys.h"
#include "NimbaloApp/styles/widgets/CommandPalette.h"

namespace nimbalo {

namespace {

constexpr int kPageFadeMs = 250;

}  // namespace

PageFadeCover::PageFadeCover(QWidget* parent) : QWidget(parent) {
    setObjectName("PageFadeCover");
    // Opaque: the page beneath is not painted while the cover is up.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PageFadeCover::begin(QPixmap page) {
    page_ = std::move(page);
    share_ = 0;
    show();
    raise();
}

void PageFadeCover::setShare(double opacity) {
    share_ = opacity;
    update();
}

void PageFadeCover::end() {
    hide();
    page_ = QPixmap();
}

void PageFadeCover::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), palette().window());
    p.setOpacity(share_);
    p.drawPixmap(0, 0, page_);
}

PaletteLayer::PaletteLayer(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName("PaletteLayer");
    palette_ = new CommandPalette(window, nullptr, this);
}

void PaletteLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 46));  // black at 18 %
}

void PaletteLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    window_.model.window().setShowCommands(false);
}

void PaletteLayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    palette_->move((width() - palette_->width()) / 2, kTop);
}

ProjectContent::ProjectContent(Features& window, ShellPorts ports, QWidget* parent)
    : QWidget(parent), window_(window), ports_(std::move(ports)) {
    setObjectName("ProjectContent");
    setFocusPolicy(Qt::ClickFocus);
    const auto preview = ports_.preview;
    haptics_ = std::make_unique<NoHaptics>();
    CanvasSeams seams{preview, nullptr, ports_.cursors, haptics_.get(), ports_.reduceMotion, ports_.zeroTouch,
                      ports_.menus};
    if (preview) {
        points_ = std::make_unique<PreviewCanvasPoints>(*preview->query);
        seams.points = points_.get();
        if (!window.items.ports.canvasPoints) window.items.ports.canvasPoints = points_.get();
    }
    pages_ = new QStackedLayout(this);
    pages_->setContentsMargins(0, 0, 0, 0);
    style_ = new StylePage(window, seams, ports_.panels.get(), this);
    edit_ = new EditPage(window, seams, ports_.panels.get(), this);
    share_ = new ShareMode(window, new CanvasSlot(window, seams, false), fileSeamsOf(ports_), nullptr, this);
    pages_->addWidget(style_);
    pages_->addWidget(edit_);
    pages_->addWidget(share_);

    cover_ = new PageFadeCover(this);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(kPageFadeMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { cover_->setShare(v.toDouble()); });
    connect(fade_, &QVariantAnimation::finished, this, [this] { fadeEnded(); });

    keys_ = new WindowKeys(window, this);
    paletteLayer_ = new PaletteLayer(window, this);
    paletteLayer_->hide();
    exportSheet_ = new ExportSheet(window, nullptr, this);
    connect(exportSheet_, &QDialog::finished, this, [this] { window_.model.window().setShowExport(false); });
    const MakeVideoRun makeRun = [&window](MakeVideoRequest request, MakeVideoProgress progress) {
        return makeVideo(window, std::move(request), std::move(progress));
    };
    makeVideoSheet_ = new MakeVideoSheet(window, MakeVideoSession::Ports{makeRun, fileSeamsOf(ports_).desktop}, this);
    connect(makeVideoSheet_, &QDialog::finished, this, [this] { window_.model.window().setShowMakeVideo(false); });

    AppModel& m = window.model;
    WindowState& w = m.window();
    watches_.on(w.bindableMode(), [this] { choosePage(); });
    watches_.on(m.bindableFootage(), [this] {
        choosePage();
        subtitleChanged();
    });
    watches_.on(m.bindableVideoSummary(), [this] { subtitleChanged(); });
    watches_.on(w.bindableShowCommands(), [this] { showPalette(); });
    watches_.on(w.bindableShowExport(), [this] { presentSheet(exportSheet_, window_.model.window().showExport()); });
    watches_.on(w.bindableShowMakeVideo(),
                [this] { presentSheet(makeVideoSheet_, window_.model.window().showMakeVideo()); });
    pages_->setCurrentWidget(chosenPage());
    showPalette();
}

ProjectContent::~ProjectContent() {
    watches_.clear();
    if (window_.items.ports.canvasPoints == points_.get()) window_.items.ports.canvasPoints = nullptr;
}

QWidget* ProjectContent::chosenPage() const {
    const AppMode mode = window_.model.window().mode();
    if (mode == AppMode::style || !window_.modes.hasRecording()) return style_;
    return mode == AppMode::share ? share_ : edit_;
}

void ProjectContent::choosePage() {
    QWidget* next = chosenPage();
    if (next == pages_->currentWidget()) return;
    fade_->stop();
    cover_->end();
    pages_->setCurrentWidget(next);
    if (ports_.reduceMotion && ports_.reduceMotion->enabled()) return;
    cover_->setGeometry(rect());
    cover_->begin(next->grab());
    if (paletteLayer_->isVisible()) paletteLayer_->raise();
    fade_->start();
}

void ProjectContent::fadeEnded() {
    // The page shows itself again once faded in; on a later turn, not
    // inside the animation's own signal.
    QTimer::singleShot(0, this, [this] {
        if (!fading()) cover_->end();
    });
}

void ProjectContent::showPalette() {
    const bool shown = window_.model.window().showCommands();
    paletteLayer_->setGeometry(rect());
    paletteLayer_->setVisible(shown);
    if (shown) paletteLayer_->raise();
}

void ProjectContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    paletteLayer_->setGeometry(rect());
    // The picture would no longer fit: the page shows itself at once.
    if (fading()) {
        fade_->stop();
        cover_->end();
    }
}

void ProjectContent::presentSheet(QDialog* sheet, bool shown) {
    if (shown && !sheet->isVisible()) sheet->open();
    if (!shown && sheet->isVisible()) sheet->reject();
}

std::string ProjectContent::subtitle() const { return windowSubtitle(window_); }

void ProjectContent::onSubtitle(std::function<void(const std::string&)> heard) {
    subtitleHeard_ = std::move(heard);
    subtitleChanged();
}

void ProjectContent::subtitleChanged() {
    if (subtitleHeard_) subtitleHeard_(subtitle());
}

void ProjectContent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    keys_->setInstalled(true);
    // The window opens with the keys its own, not in the first field or
    // button of its tab chain; a click on the stage brings them back here.
    if (!window()->focusWidget()) setFocus(Qt::OtherFocusReason);
    const WindowState& w = window_.model.window();
    presentSheet(exportSheet_, w.showExport());
    presentSheet(makeVideoSheet_, w.showMakeVideo());
    startUpOnce(window_, ports_.scriptedRun);
}

void ProjectContent::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    keys_->setInstalled(false);
}

}  // namespace nimbalo
