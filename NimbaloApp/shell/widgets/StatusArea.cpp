#include "NimbaloApp/shell/widgets/StatusArea.h"

#include <QResizeEvent>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/widgets/ReviewIssuesButton.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr int kProgressWidth = 90;

QFont statusFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

// Dimmed, as secondary text reads.
void dimText(QWidget* w) {
    QPalette p = w->palette();
    QColor dim = p.color(QPalette::WindowText);
    dim.setAlphaF(0.55f);
    p.setColor(QPalette::WindowText, dim);
    w->setPalette(p);
}

// One line that elides its end to whatever width the toolbar leaves it.
class SummaryLabel final : public QLabel {
public:
    using QLabel::QLabel;
    void setFullText(const QString& text) {
        full_ = text;
        setToolTip(text);
        elide();
        updateGeometry();
    }
    // The whole sentence while the toolbar has room for it: cut short of
    // that, it would leave the room it lacks free beside the mode buttons.
    QSize sizeHint() const override {
        return QSize(std::min(fontMetrics().horizontalAdvance(full_) + 2, maximumWidth()), QLabel::sizeHint().height());
    }
    // It gives way first, down to nothing, so the buttons after it keep their room and their gaps.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    void elide() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, width())); }
    QString full_;
};

QHBoxLayout* statusRowOf(QWidget* w) {
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    return row;
}

QToolButton* statusSymbolButton(QWidget* parent, const char* symbol, const QString& help, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    QColor dim = parent->palette().color(QPalette::WindowText);
    dim.setAlphaF(0.55f);
    b->setIcon(Icons::icon(symbol, dim));
    b->setIconSize(QSize(14, 14));
    b->setToolTip(help);
    b->setAccessibleName(name);
    return b;
}

}  // namespace

StatusArea::StatusArea(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName("StatusArea");
    auto* stack = new QHBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    buildActivity();
    buildBanner();
    stack->addWidget(activity_);
    stack->addWidget(banner_);
    AppModel& m = window.model;
    watches_.on(m.bindableActivity(), [this] { refresh(); });
    watches_.on(m.bindablePolishIssues(), [this] { refresh(); });
    watches_.on(window.scans.bindableDirectedSummary(), [this] { refresh(); });
    watches_.on(window.scans.bindableSummaryUndoable(), [this] { refresh(); });
    watches_.on(window.scans.bindableSummaryUndoHelp(), [this] { refresh(); });
    refresh();
}

void StatusArea::buildActivity() {
    activity_ = new QWidget(this);
    activity_->setObjectName("ActivityLine");
    auto* row = statusRowOf(activity_);
    progress_ = new QProgressBar(activity_);
    progress_->setFixedWidth(kProgressWidth);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(8);
    activityText_ = new QLabel(activity_);
    activityText_->setFont(statusFont(font()));
    dimText(activityText_);
    stop_ = statusSymbolButton(activity_, "xmark.circle.fill", "Stop", "Stop");
    connect(stop_, &QToolButton::clicked, this, [this] { window_.model.cancelActivity(); });
    row->addWidget(progress_);
    row->addWidget(activityText_);
    row->addWidget(stop_);
}

void StatusArea::buildBanner() {
    banner_ = new QWidget(this);
    banner_->setObjectName("SummaryBanner");
    bannerRow_ = statusRowOf(banner_);
    auto* sparkles = new QLabel(banner_);
    QColor dim = palette().color(QPalette::WindowText);
    dim.setAlphaF(0.55f);
    sparkles->setPixmap(Icons::pixmap("sparkles", 14, dim, devicePixelRatioF()));
    summaryText_ = new SummaryLabel(banner_);
    summaryText_->setFont(statusFont(font()));
    dimText(summaryText_);
    undo_ = new QToolButton(banner_);
    undo_->setText("Undo");
    undo_->setAutoRaise(true);
    connect(undo_, &QToolButton::clicked, this, [this] { window_.scans.undoFirstPass(); });
    hide_ = statusSymbolButton(banner_, "xmark.circle.fill", "Hide", "Hide this message");
    connect(hide_, &QToolButton::clicked, this, [this] { window_.scans.dismissDirectedSummary(); });
    for (QWidget* fixed : {static_cast<QWidget*>(undo_), static_cast<QWidget*>(hide_)})
        fixed->setMinimumSize(fixed->sizeHint());
    bannerRow_->addWidget(sparkles);
    bannerRow_->addWidget(summaryText_, 1);
    bannerRow_->addWidget(undo_);
    bannerRow_->addWidget(hide_);
}

void StatusArea::refresh() {
    row_ = statusRow(statusInput(window_));
    const auto* line = std::get_if<ActivityLine>(&row_);
    const auto* banner = std::get_if<SummaryBanner>(&row_);
    activity_->setVisible(line != nullptr);
    banner_->setVisible(banner != nullptr);
    if (line) {
        activityText_->setText(QString::fromStdString(line->text));
        stop_->setAccessibleName(QString::fromStdString(line->stopName));
        if (line->progress) {
            progress_->setRange(0, 1000);
            progress_->setValue(int(std::lround(std::clamp(*line->progress, 0.0, 1.0) * 1000)));
        } else {
            progress_->setRange(0, 0);  // a spinner: no end known
        }
    }
    // The issues button is made anew for new issues; a list open on old ones closes with it.
    const bool sameIssues = issues_ && banner && issues_->issues() == banner->issues;
    if (!sameIssues && issues_) {
        issues_->deleteLater();
        issues_->hide();
        issues_ = nullptr;
    }
    if (!banner) return;
    static_cast<SummaryLabel*>(summaryText_)->setFullText(QString::fromStdString(banner->text));
    if (!banner->issues.empty() && !issues_) {
        issues_ = new ReviewIssuesButton(window_, banner->issues, std::nullopt, {}, banner_);
        issues_->setMinimumSize(issues_->sizeHint());  // the summary gives way first
        bannerRow_->insertWidget(2, issues_);
    }
    undo_->setVisible(banner->undoable);
    undo_->setToolTip(QString::fromStdString(banner->undoHelp));
}

}  // namespace nimbalo
