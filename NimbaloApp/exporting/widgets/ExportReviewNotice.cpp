#include "NimbaloApp/exporting/widgets/ExportReviewNotice.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/exporting/ExportSheetText.h"
#include "NimbaloApp/exporting/widgets/ExportFormParts.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/ReviewIssuesButton.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr int kGap = 12;
constexpr int kSpacing = 8;

}  // namespace

ExportReviewNotice::ExportReviewNotice(Features& window, ExportReviewPort& port,
                                       std::vector<ostrel::OutputAspect> shapes, Qt::Edges gap,
                                       std::function<void()> close, QWidget* parent)
    : QWidget(parent), window_(window), shapes_(std::move(shapes)), close_(std::move(close)) {
    setObjectName("ExportReviewNotice");
    run_ = std::make_unique<ExportReviewRun>(port, [this] { issuesChanged(); });

    arrangement_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    arrangement_->setSpacing(kSpacing);
    arrangement_->setContentsMargins(gap & Qt::LeftEdge ? kGap : 0, gap & Qt::TopEdge ? kGap : 0,
                                     gap & Qt::RightEdge ? kGap : 0, gap & Qt::BottomEdge ? kGap : 0);

    auto* labelRow = new QWidget(this);
    auto* labelLayout = new QHBoxLayout(labelRow);
    labelLayout->setContentsMargins(0, 0, 0, 0);
    labelLayout->setSpacing(kSpacing);
    auto* symbol = ExportParts::symbol("exclamationmark.triangle.fill", 16, ExportParts::kWarningOrange, labelRow);
    symbol->setAccessibleName(QString());
    label_ = new QLabel(labelRow);
    label_->setObjectName("ExportReviewLabel");
    labelLayout->addWidget(symbol);
    labelLayout->addWidget(label_);
    arrangement_->addWidget(labelRow);

    buttons_ = new QWidget(this);
    buttonRow_ = new QHBoxLayout(buttons_);
    buttonRow_->setContentsMargins(0, 0, 0, 0);
    buttonRow_->setSpacing(kSpacing);
    buttonRow_->addStretch(1);
    refine_ = new QPushButton("Refine Current Video", buttons_);
    refine_->setObjectName("RefineCurrentVideo");
    refine_->setToolTip("Fix what can be fixed on its own, as one step you can undo");
    connect(refine_, &QPushButton::clicked, this, [this] { refine(); });
    buttonRow_->addWidget(refine_);
    arrangement_->addWidget(buttons_, 1);

    issuesChanged();
}

ExportReviewNotice::~ExportReviewNotice() { watches_.clear(); }

std::string ExportReviewNotice::key() const {
    const Exports& e = window_.exports;
    return ExportSheetText::reviewKey(window_.model.aspect(), e.exportMode() == ExportMode::batch, e.batchPresets(),
                                      shapes_);
}

void ExportReviewNotice::start() {
    if (started_) return;
    started_ = true;
    AppModel& m = window_.model;
    Exports& e = window_.exports;
    watches_.on(m.bindableAspect(), [this] { keyChanged(); });
    watches_.on(e.bindableExportMode(), [this] { keyChanged(); });
    watches_.on(e.bindableBatchPresets(), [this] { keyChanged(); });
    run_->show(key(), shapes_);
    issuesChanged();
}

void ExportReviewNotice::stop() {
    if (!started_) return;
    started_ = false;
    watches_.clear();
    run_->hide();
}

void ExportReviewNotice::keyChanged() {
    if (started_) run_->show(key(), shapes_);
}

void ExportReviewNotice::issuesChanged() {
    const auto& issues = run_->issues();
    label_->setText(QString::fromStdString(ExportSheetText::reviewLabel(issues.size())));
    // The list button holds its findings from the start, so it is made anew.
    delete show_;
    show_ = new ReviewIssuesButton(window_, issues, std::string("Show\u2026"), close_, buttons_);
    show_->setObjectName("ShowReviewIssues");
    show_->setToolTip("What to check before exporting");
    buttonRow_->insertWidget(1, show_);
    refine_->setEnabled(run_->port().canPolish());
    setVisible(!issues.empty());
    arrange();
}

bool ExportReviewNotice::stacked() const { return arrangement_->direction() == QBoxLayout::TopToBottom; }

void ExportReviewNotice::arrange() {
    const QMargins m = arrangement_->contentsMargins();
    const int needed = arrangement_->itemAt(0)->sizeHint().width() + kSpacing + show_->sizeHint().width() +
                       kSpacing + refine_->sizeHint().width() + m.left() + m.right();
    const auto direction = width() >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (arrangement_->direction() != direction) arrangement_->setDirection(direction);
}

void ExportReviewNotice::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ExportReviewNotice::refine() {
    if (close_) close_();
    window_.modes.switchMode(AppMode::edit);
    run_->port().polishWholeVideo();
}

}  // namespace nimbalo
