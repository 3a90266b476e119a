#include "NimbaloApp/exporting/widgets/ExportStatusItem.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/ShareText.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"
#include "NimbaloApp/exporting/widgets/ExportedFiles.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/export/Exporter.h"

namespace nimbalo {

namespace {

const QColor kDoneGreen(52, 199, 89);

QToolButton* resultButton(const char* name, const char* tip, const QColor& colour, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setStyleSheet(QString("QToolButton { color: %1; font-weight: 600; }").arg(colour.name()));
    return b;
}

// The popover: a frame that closes when the user clicks outside it.
class ResultPopover final : public QFrame {
public:
    ResultPopover(std::function<void()> closed, QWidget* parent)
        : QFrame(parent, Qt::Popup), closed_(std::move(closed)) {
        setObjectName("ExportResultPopover");
        setFrameShape(QFrame::StyledPanel);
        setAutoFillBackground(true);
    }

protected:
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        if (closed_) closed_();
    }

private:
    std::function<void()> closed_;
};

}  // namespace

ExportStatusItem::ExportStatusItem(Features& window, const FileSeams& seams, QWidget* parent)
    : QWidget(parent), window_(window), seams_(seams) {
    setObjectName("ExportStatusItem");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    running_ = new QWidget(this);
    auto* runRow = new QHBoxLayout(running_);
    runRow->setContentsMargins(10, 0, 10, 0);
    runRow->setSpacing(8);
    bar_ = new QProgressBar(running_);
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    bar_->setFixedSize(80, 6);
    runRow->addWidget(bar_, 0, Qt::AlignVCenter);
    label_ = new QLabel(running_);
    label_->setObjectName("ExportRunningLabel");
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::PlaceholderText));
    label_->setPalette(pal);
    runRow->addWidget(label_, 0, Qt::AlignVCenter);
    stop_ = new QToolButton(running_);
    stop_->setObjectName("StopExporting");
    stop_->setAutoRaise(true);
    stop_->setIcon(Icons::icon("xmark.circle.fill", pal.color(QPalette::PlaceholderText)));
    stop_->setToolTip("Stop exporting");
    stop_->setAccessibleName("Stop exporting");
    connect(stop_, &QToolButton::clicked, this, [this] { stop(); });
    runRow->addWidget(stop_, 0, Qt::AlignVCenter);
    row->addWidget(running_);

    done_ = resultButton("ExportedButton", "Show the exported files", kDoneGreen, this);
    done_->setIcon(Icons::icon("checkmark.circle.fill", kDoneGreen));
    failed_ = resultButton("ExportFailedButton", "Show what went wrong", ExportParts::kWarningOrange, this);
    failed_->setIcon(Icons::icon("exclamationmark.triangle.fill", ExportParts::kWarningOrange));
    failed_->setText("Export Failed");
    for (QToolButton* b : {done_, failed_}) {
        connect(b, &QToolButton::clicked, this, [this] {
            WindowState& w = window_.model.window();
            w.setShowExportResult(!w.showExportResult());
        });
        row->addWidget(b);
    }

    Exports& e = window.exports;
    watches_.on(e.bindableExportState(), [this] { refresh(); });
    watches_.on(e.bindableExportLabel(), [this] { refresh(); });
    watches_.on(e.bindableExportedFiles(), [this] { refresh(); });
    watches_.on(window.model.window().bindableShowExportResult(), [this] { refresh(); });
    refresh();
}

ExportStatusItem::~ExportStatusItem() {
    watches_.clear();
    QFrame* open = popover_;
    popover_ = nullptr;
    delete open;
}

void ExportStatusItem::stop() {
    Exports& e = window_.exports;
    e.setExportStopRequested(true);
    if (e.exporter()) e.exporter()->cancel();
}

void ExportStatusItem::refresh() {
    const Exports& e = window_.exports;
    const ExportState& state = e.exportState();
    const auto* running = std::get_if<ExportState::Running>(&state.value);
    const bool done = std::holds_alternative<ExportState::Done>(state.value);
    const bool failed = std::holds_alternative<ExportState::Failed>(state.value);
    running_->setVisible(running != nullptr);
    done_->setVisible(done);
    failed_->setVisible(failed);
    if (running) {
        bar_->setValue(int(std::clamp(running->progress, 0.0, 1.0) * 1000));
        label_->setText(
            QString::fromStdString(ExportStatusText::runningLabel(e.exportLabel(), running->progress, running->remaining)));
        running_->setAccessibleName(QString::fromStdString(ExportStatusText::runningAccessible(running->progress)));
    }
    if (done) done_->setText(QString::fromStdString(ExportStatusText::doneTitle(e.exportedFiles().size())));
    // Idle leaves nothing to see; whether the item is placed at all is the toolbar's.
    updateGeometry();

    const bool open = window_.model.window().showExportResult() && (done || failed);
    if (open && !popover_) {
        showPopover();
    } else if (!open && popover_) {
        QFrame* closing = popover_;
        popover_ = nullptr;
        result_ = nullptr;
        closing->hide();
        closing->deleteLater();
    }
}

void ExportStatusItem::showPopover() {
    popover_ = new ResultPopover([this] {
        // Clicking outside closes it; the result stays in the toolbar.
        if (popover_) window_.model.window().setShowExportResult(false);
    }, this);
    auto* column = new QVBoxLayout(popover_);
    column->setContentsMargins(0, 0, 0, 0);
    result_ = new ExportResultView(window_, seams_, popover_);
    column->addWidget(result_);
    popover_->adjustSize();
    const QPoint below = mapToGlobal(QPoint(width() / 2, height()));
    popover_->move(below.x() - popover_->width() / 2, below.y() + 4);
    popover_->show();
}

}  // namespace nimbalo
