#include "NimbaloApp/timeline/widgets/PausePopover.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

namespace {

QLabel* pauseSecondaryText(const QString& text, QWidget* parent, double scale = 1.0) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    label->setPalette(p);
    if (scale != 1.0) {
        QFont f = label->font();
        f.setPointSizeF(f.pointSizeF() * scale);
        label->setFont(f);
    }
    return label;
}

QWidget* pausePage(QWidget* parent, QVBoxLayout*& column) {
    auto* page = new QWidget(parent);
    column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    return page;
}

}  // namespace

PausePopover::PausePopover(Features& window, pausetrim::Button& button, std::function<void()> done, QWidget* parent)
    : QFrame(parent), window_(window), button_(button), close_(std::move(done)) {
    setObjectName("PausePopover");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* title = new QWidget(this);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(6);
    auto* icon = new QLabel(title);
    icon->setPixmap(Icons::pixmap("timer", 15, palette().color(QPalette::WindowText), devicePixelRatioF()));
    auto* heading = new QLabel(pausetrim::kTitle, title);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    titleRow->addWidget(icon);
    titleRow->addWidget(heading);
    titleRow->addStretch(1);
    column->addWidget(title);

    auto* holder = new QWidget(this);
    pages_ = new QStackedLayout(holder);

    // Searching.
    auto* searching = new QWidget(holder);
    auto* searchRow = new QHBoxLayout(searching);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(8);
    auto* spinner = new QProgressBar(searching);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(16, 16);
    searchRow->addWidget(spinner, 0, Qt::AlignVCenter);
    searchRow->addWidget(pauseSecondaryText(pausetrim::kSearching, searching), 1, Qt::AlignVCenter);
    pages_->addWidget(searching);

    // Found.
    QVBoxLayout* foundColumn = nullptr;
    auto* foundPage = pausePage(holder, foundColumn);
    found_ = new QLabel(foundPage);
    found_->setObjectName("pausesFound");
    found_->setWordWrap(true);
    foundColumn->addWidget(found_);
    auto* keepRow = new QHBoxLayout();
    keepRow->setSpacing(8);
    auto* keepLabel = new QLabel("Keep each", foundPage);
    keepRow->addWidget(keepLabel);
    auto* strip = new QWidget(foundPage);
    strip->setObjectName("Keep each");
    strip->setToolTip(pausetrim::kKeepHelp);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(0);
    auto* group = new QButtonGroup(strip);
    for (const auto& choice : pausetrim::keepChoices()) {
        auto* segment = new QToolButton(strip);
        segment->setText(QString::fromStdString(choice.title));
        segment->setAccessibleName(QString::fromStdString(choice.title));
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(segment);
        stripRow->addWidget(segment);
        segments_.push_back(segment);
        const double seconds = choice.seconds;
        QObject::connect(segment, &QToolButton::clicked, this, [this, seconds] {
            button_.setKeep(seconds);
            refresh();
        });
    }
    keepRow->addWidget(strip, 1);
    foundColumn->addLayout(keepRow);
    length_ = pauseSecondaryText({}, foundPage, 0.92);
    length_->setObjectName("pauseLength");
    length_->setWordWrap(false);
    QFont digits = length_->font();
    digits.setStyleHint(QFont::Monospace);
    digits.setFamilies({"monospace"});
    length_->setFont(digits);
    foundColumn->addWidget(length_);
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(8);
    auto* note = pauseSecondaryText(pausetrim::kUndoNote, foundPage, 0.85);
    note->setWordWrap(false);
    bottom->addWidget(note);
    bottom->addStretch(1);
    cancel_ = new QPushButton("Cancel", foundPage);
    trim_ = new QPushButton(foundPage);
    trim_->setObjectName("trimPauses");
    trim_->setDefault(true);
    trim_->setAutoDefault(true);
    bottom->addWidget(cancel_);
    bottom->addWidget(trim_);
    foundColumn->addLayout(bottom);
    pages_->addWidget(foundPage);

    // Nothing to trim.
    QVBoxLayout* nothingColumn = nullptr;
    auto* nothingPage = pausePage(holder, nothingColumn);
    auto* nothing = pauseSecondaryText(pausetrim::kNothing, nothingPage);
    nothing->setObjectName("pausesNothing");
    nothingColumn->addWidget(nothing);
    auto* doneRow = new QHBoxLayout();
    doneRow->addStretch(1);
    done_ = new QPushButton("Done", nothingPage);
    done_->setDefault(true);
    done_->setAutoDefault(true);
    doneRow->addWidget(done_);
    nothingColumn->addLayout(doneRow);
    pages_->addWidget(nothingPage);
    column->addWidget(holder);

    QObject::connect(cancel_, &QPushButton::clicked, this, [this] { close_(); });
    QObject::connect(done_, &QPushButton::clicked, this, [this] { close_(); });
    QObject::connect(trim_, &QPushButton::clicked, this, [this] {
        button_.trim();
        close_();
    });
    PausesAndBeats& timing = window.timing;
    watches_.on(timing.bindablePauses(), [this] { refresh(); });
    watches_.on(timing.bindableFindingPauses(), [this] { refresh(); });
    refresh();
}

void PausePopover::refresh() {
    const double keep = button_.keep();
    const auto text = pausetrim::popover(window_.timing, window_.model.query().duration(), keep);
    stage_ = text.stage;
    pages_->setCurrentIndex(int(text.stage));
    found_->setText(QString::fromStdString(text.found));
    length_->setText(QString::fromStdString(text.length));
    trim_->setText(QString::fromStdString(text.trim));
    const auto choices = pausetrim::keepChoices();
    for (size_t i = 0; i < segments_.size(); ++i) segments_[i]->setChecked(choices[i].seconds == keep);
    // The popover is as tall as the page it shows.
    for (int i = 0; i < pages_->count(); ++i)
        pages_->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                         i == pages_->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    adjustSize();
}

}  // namespace nimbalo
