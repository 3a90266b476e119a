#include "NimbaloApp/exporting/widgets/DestinationPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/exporting/ExportSheetText.h"
#include "NimbaloApp/exporting/ShareText.h"
#include "NimbaloApp/exporting/widgets/DestinationCard.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"
#include "NimbaloApp/exporting/widgets/ExportReviewNotice.h"
#include "NimbaloApp/exporting/widgets/ExportedFiles.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/export/Exporter.h"

namespace nimbalo {

namespace {

QString panelText(const std::string& text) { return QString::fromStdString(text); }

QLabel* dimLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::PlaceholderText));
    l->setPalette(pal);
    return l;
}


// The bottom block: the bar's plain ground with a divider on its top edge.
class BottomBlock final : public QWidget {
public:
    explicit BottomBlock(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window).darker(103));
        p.fillRect(QRect(0, 0, width(), 1), palette().color(QPalette::Mid));
    }
};

}  // namespace

DestinationPanel::DestinationPanel(Features& window, Binding<std::optional<std::string>> focused,
                                   const FileSeams& seams, ExportReviewPort* review, QWidget* parent)
    : QWidget(parent), window_(window), focused_(std::move(focused)), seams_(seams), review_(review) {
    setObjectName("DestinationPanel");
    setFixedWidth(kWidth);
    if (!review_) {
        ownReview_ = std::make_unique<WindowExportReview>(window);
        review_ = ownReview_.get();
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* headRow = new QHBoxLayout;
    headRow->setContentsMargins(18, 18, 18, 12);
    auto* title = new QLabel(ShareText::kTitle, this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    headRow->addWidget(title, 0, Qt::AlignBaseline);
    headRow->addStretch(1);
    count_ = dimLabel(QString(), this);
    count_->setObjectName("SelectedCount");
    headRow->addWidget(count_, 0, Qt::AlignBaseline);
    column->addLayout(headRow);

    auto* instruction = dimLabel(ShareText::kInstruction, this);
    instruction->setWordWrap(true);
    instruction->setContentsMargins(18, 0, 18, 12);
    column->addWidget(instruction);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new QWidget(scroll);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(18, 0, 18, 12);
    cells->setHorizontalSpacing(10);
    cells->setVerticalSpacing(10);
    int at = 0;
    for (const ExportPresetSpec& spec : ExportPresetSpec::all()) {
        auto* card = new DestinationCard(window, spec, grid);
        const std::string id = spec.id;
        card->entered = [this, id] { focused_.set(ShareText::focusEntered(id)); };
        card->left = [this, id] { focused_.set(ShareText::focusLeft(focused_.get(), id)); };
        cells->addWidget(card, at / 2, at % 2, Qt::AlignTop);
        cards_.push_back(card);
        ++at;
    }
    cells->setColumnStretch(0, 1);
    cells->setColumnStretch(1, 1);
    cells->setRowStretch(at / 2 + 1, 1);
    scroll->setWidget(grid);
    column->addWidget(scroll, 1);

    auto* bottom = new BottomBlock(this);
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(18, 18, 18, 18);
    bottomColumn->setSpacing(12);
    settings_ = new QWidget(bottom);
    auto* form = new QGridLayout(settings_);
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->addWidget(dimLabel("Save to", settings_), 0, 0);
    folder_ = new QPushButton(settings_);
    folder_->setObjectName("SaveToButton");
    folder_->setIcon(Icons::icon("folder"));
    folder_->setFlat(true);
    connect(folder_, &QPushButton::clicked, this, [this] { window_.exports.chooseExportFolder(); });
    form->addWidget(folder_, 0, 1, Qt::AlignLeft);
    form->addWidget(dimLabel("Length", settings_), 1, 0);
    length_ = new QLabel(settings_);
    length_->setObjectName("Length");
    form->addWidget(length_, 1, 1, Qt::AlignLeft);
    form->setColumnStretch(1, 1);
    bottomColumn->addWidget(settings_);

    footers_ = new QStackedWidget(bottom);
    footers_->addWidget(buildIdle());
    footers_->addWidget(buildRunning());
    doneBox_ = new QWidget(footers_);
    doneBox_->setLayout(new QVBoxLayout);
    doneBox_->layout()->setContentsMargins(0, 0, 0, 0);
    footers_->addWidget(doneBox_);
    footers_->addWidget(buildFailed());
    bottomColumn->addWidget(footers_);
    column->addWidget(bottom);

    Exports& e = window.exports;
    watches_.on(e.bindableExportJobIndex(), [this] { refreshCards(); });
    watches_.on(e.bindableExportState(), [this] { refresh(); });
    watches_.on(e.bindableBatchPresets(), [this] { refresh(); });
    watches_.on(e.bindableExportLabel(), [this] { refresh(); });
    watches_.on(e.bindableExportFolder(), [this] { refresh(); });
    // The folder follows the project's, also after Save As elsewhere.
    watches_.on(window.model.bindableProjectURL(), [this] { refresh(); });
    watches_.on(e.bindableExportJobIDs(), [this] { refreshCards(); });
    watches_.on(e.bindableExportFailedIDs(), [this] { refreshCards(); });
    watches_.on(e.bindableExportJobProgress(), [this] { refreshCards(); });
    refresh();
}

DestinationPanel::~DestinationPanel() { watches_.clear(); }

QWidget* DestinationPanel::buildIdle() {
    idle_ = new QWidget(footers_);
    idleColumn_ = new QVBoxLayout(idle_);
    idleColumn_->setContentsMargins(0, 0, 0, 0);
    idleColumn_->setSpacing(0);
    auto* row = new QHBoxLayout;
    custom_ = new QPushButton("Custom Export\u2026", idle_);
    custom_->setToolTip("One file with your own codec, resolution and frame rate");
    connect(custom_, &QPushButton::clicked, this, [this] {
        Exports& e = window_.exports;
        if (e.exportMode() != ExportMode::single) e.setExportMode(ExportMode::single);
        window_.model.window().setShowExport(true);
    });
    row->addWidget(custom_);
    row->addStretch(1);
    export_ = new QPushButton(idle_);
    export_->setObjectName("ExportAllButton");
    export_->setDefault(true);
    export_->setAutoDefault(true);
    export_->setStyleSheet("QPushButton { background: palette(highlight); color: palette(highlighted-text);"
                           " border-radius: 6px; padding: 5px 14px; font-weight: 600; }"
                           " QPushButton:disabled { background: palette(mid); }");
    connect(export_, &QPushButton::clicked, this, [this] { exportAll(); });
    row->addWidget(export_);
    idleColumn_->addLayout(row);
    return idle_;
}

QWidget* DestinationPanel::buildRunning() {
    running_ = new QWidget(footers_);
    auto* col = new QVBoxLayout(running_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* top = new QHBoxLayout;
    runLabel_ = new QLabel(running_);
    runLabel_->setObjectName("RunningLabel");
    top->addWidget(runLabel_);
    top->addStretch(1);
    runProgress_ = dimLabel(QString(), running_);
    runProgress_->setObjectName("ProgressText");
    top->addWidget(runProgress_);
    col->addLayout(top);
    runBar_ = new QProgressBar(running_);
    runBar_->setRange(0, 1000);
    runBar_->setTextVisible(false);
    runBar_->setFixedHeight(6);
    col->addWidget(runBar_);
    auto* buttons = new QHBoxLayout;
    stop_ = new QPushButton("Stop", running_);
    connect(stop_, &QPushButton::clicked, this, [this] {
        Exports& e = window_.exports;
        e.setExportStopRequested(true);
        if (e.exporter()) e.exporter()->cancel();
    });
    buttons->addWidget(stop_);
    buttons->addStretch(1);
    keep_ = new QPushButton("Keep Editing", running_);
    keep_->setToolTip("Export carries on; the toolbar shows progress");
    connect(keep_, &QPushButton::clicked, this, [this] { window_.modes.switchMode(AppMode::edit); });
    buttons->addWidget(keep_);
    col->addLayout(buttons);
    return running_;
}

QWidget* DestinationPanel::buildFailed() {
    failed_ = new QWidget(footers_);
    auto* col = new QVBoxLayout(failed_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto* message = new QHBoxLayout;
    message->setSpacing(6);
    message->addWidget(ExportParts::symbol("exclamationmark.triangle.fill", 14, ExportParts::kWarningOrange, failed_),
                       0, Qt::AlignTop);
    failText_ = new QLabel(failed_);
    failText_->setObjectName("FailureText");
    failText_->setWordWrap(true);
    QPalette orange = failText_->palette();
    orange.setColor(QPalette::WindowText, ExportParts::kWarningOrange);
    failText_->setPalette(orange);
    message->addWidget(failText_, 1);
    col->addLayout(message);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    retry_ = new QPushButton("Try Again", failed_);
    retry_->setDefault(true);
    connect(retry_, &QPushButton::clicked, this, [this] { window_.exports.retryExport(); });
    row->addWidget(retry_);
    col->addLayout(row);
    return failed_;
}

DestinationCard* DestinationPanel::card(const std::string& id) const {
    const auto at = std::find_if(cards_.begin(), cards_.end(), [&](auto* c) { return c->spec().id == id; });
    return at == cards_.end() ? nullptr : *at;
}

QWidget* DestinationPanel::footer() const { return footers_->currentWidget(); }

void DestinationPanel::showFocus() {
    const auto focused = focused_.get();
    for (DestinationCard* c : cards_) c->setFocused(focused == c->spec().id);
}

void DestinationPanel::exportAll() {
    Exports& e = window_.exports;
    if (ExportSheetText::chosenPresets(e.batchPresets()).empty()) return;
    if (e.exportMode() != ExportMode::batch) e.setExportMode(ExportMode::batch);
    e.startExport();
}

void DestinationPanel::refreshCards() {
    for (DestinationCard* c : cards_) c->refresh();
}

void DestinationPanel::refresh() {
    Exports& e = window_.exports;
    const auto chosen = ExportSheetText::chosenPresets(e.batchPresets());
    count_->setText(panelText(ShareText::heading(chosen.size())));
    export_->setText(panelText(ShareText::exportButton(chosen.size())));
    export_->setEnabled(!chosen.empty());

    const ExportState& state = e.exportState();
    const auto* running = std::get_if<ExportState::Running>(&state.value);
    const auto* done = std::get_if<ExportState::Done>(&state.value);
    const auto* failed = std::get_if<ExportState::Failed>(&state.value);
    settings_->setVisible(!running && !done);
    const std::filesystem::path folder = e.exportFolder().value_or(e.defaultExportURL().parent_path());
    const QString name = panelText(folder.filename().string());
    folder_->setText(folder_->fontMetrics().elidedText(name, Qt::ElideMiddle, 220));
    folder_->setToolTip(panelText(folder.string()));
    length_->setText(panelText(formatTime(window_.model.query().cardTiming().total())));

    if (running) {
        footers_->setCurrentWidget(running_);
        runLabel_->setText(panelText(e.exportLabel().value_or("Exporting")));
        runProgress_->setText(panelText(ShareText::progressText(running->progress, running->remaining)));
        runBar_->setValue(int(std::clamp(running->progress, 0.0, 1.0) * 1000));
    } else if (failed) {
        footers_->setCurrentWidget(failed_);
        failText_->setText(panelText(failed->message));
    } else if (done) {
        footers_->setCurrentWidget(doneBox_);
    } else {
        footers_->setCurrentWidget(idle_);
    }
    if (done && !files_) {
        files_ = new ExportedFiles(window_, seams_, kFilesPreviewHeight, doneBox_);
        doneBox_->layout()->addWidget(files_);
        files_->show();
    } else if (!done && files_) {
        // Its own Done button may be the one that ended the result.
        files_->hide();
        files_->deleteLater();
        files_ = nullptr;
    }
    placeNotice();
    refreshCards();
}

void DestinationPanel::placeNotice() {
    const auto shapes = ShareText::reviewShapes(window_.exports.batchPresets());
    if (notice_ && shapes == shapes_) return;
    shapes_ = shapes;
    delete notice_;
    notice_ = new ExportReviewNotice(window_, *review_, shapes_, Qt::BottomEdge, [] {}, idle_);
    idleColumn_->insertWidget(0, notice_);
    if (isVisible()) notice_->start();
}

void DestinationPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    if (notice_) notice_->start();
}

void DestinationPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (notice_) notice_->stop();
}

}  // namespace nimbalo
