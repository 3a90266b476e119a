#include "NimbaloApp/kit/widgets/ReviewIssuesButton.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/kit/IssueRows.h"
#include "NimbaloApp/kit/PopupPlace.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr int kIssueListWidth = 380;
constexpr int kIssueListHeight = 320;

// One issue: its symbol, its message wrapped as far as it needs, its time.
class IssueRowButton final : public QAbstractButton {
public:
    IssueRowButton(const std::string& symbol, const QString& message, const QString& time, QWidget* parent)
        : QAbstractButton(parent) {
        setToolTip(QString::fromUtf8(IssueRows::rowHelp));
        setAccessibleName(message);
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(8);
        QColor secondary = palette().color(QPalette::WindowText);
        secondary.setAlphaF(0.55f);
        auto* icon = new QLabel(this);
        icon->setPixmap(Icons::pixmap(symbol, 14, secondary, devicePixelRatioF()));
        icon->setFixedWidth(16);
        icon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto* text = new QLabel(message, this);
        text->setWordWrap(true);
        text->setObjectName("message");
        auto* when = new QLabel(time, this);
        when->setObjectName("time");
        QFont mono = when->font();
        mono.setFamily("SF Mono");
        mono.setStyleHint(QFont::Monospace);
        when->setFont(mono);
        QPalette dim = when->palette();
        dim.setColor(QPalette::WindowText, secondary);
        when->setPalette(dim);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(text, 1, Qt::AlignTop);
        row->addWidget(when, 0, Qt::AlignTop);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!underMouse()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Midlight));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }
};

}  // namespace

ReviewIssuesButton::ReviewIssuesButton(Features& window, std::vector<ostrel::ReviewIssue> issues,
                                       std::optional<std::string> label, std::function<void()> onShow,
                                       QWidget* parent)
    : QToolButton(parent), window_(window), issues_(std::move(issues)), onShow_(std::move(onShow)) {
    setObjectName("ReviewIssuesButton");
    if (label) {
        setText(QString::fromStdString(*label));
        setToolTip(QString::fromUtf8(IssueRows::labelHelp));
    } else {
        setText(QString::fromStdString(IssueRows::countLabel(issues_.size())));
        setToolTip(QString::fromUtf8(IssueRows::countHelp));
        setAutoRaise(true);  // borderless in the banner
    }
    connect(this, &QToolButton::clicked, this, [this] { toggle(); });
}

bool ReviewIssuesButton::isOpen() const { return list_ && list_->isVisible(); }

void ReviewIssuesButton::toggle() {
    if (isOpen()) {
        list_->hide();
        return;
    }
    buildList();
    list_->adjustSize();
    // Under the button, or above it where the screen ends below; never off the screen.
    const QRect anchor(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->availableGeometry() : QRect(anchor.topLeft(), QSize(1 << 20, 1 << 20));
    const QRect place = PopupPlace::beside(anchor, list_->size(), area);
    if (place.height() < list_->height()) list_->setFixedHeight(place.height());
    list_->move(place.topLeft());
    list_->show();
}

void ReviewIssuesButton::buildList() {
    delete list_;
    list_ = new QFrame(this, Qt::Popup);
    list_->setObjectName("ReviewIssuesList");
    list_->setFrameShape(QFrame::StyledPanel);
    list_->setFixedWidth(kIssueListWidth);
    auto* column = new QVBoxLayout(list_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new QLabel(QString::fromUtf8(IssueRows::heading), list_);
    QFont headline = heading->font();
    headline.setBold(true);
    heading->setFont(headline);
    heading->setContentsMargins(14, 14, 14, 6);
    column->addWidget(heading);

    auto* scroll = new QScrollArea(list_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget(scroll);
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(6, 0, 6, 10);
    rowColumn->setSpacing(2);
    const double trimStart = window_.model.query().trimStart();
    const double openingCard = window_.model.query().cardTiming().intro;
    // As tall as the rows wrapped to the list's width, up to its limit; past it, it scrolls.
    const QMargins margins = rowColumn->contentsMargins();
    const int rowWidth = kIssueListWidth - margins.left() - margins.right();
    int tall = margins.top() + margins.bottom();
    for (size_t i = 0; i < issues_.size(); ++i) {
        const auto& issue = issues_[i];
        auto* row = new IssueRowButton(IssueRows::symbol(issue.kind), QString::fromStdString(issue.message),
                                 QString::fromStdString(IssueRows::timeText(issue, trimStart, openingCard)), rows);
        row->setObjectName(QString("issue-%1").arg(i));
        connect(row, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        rowColumn->addWidget(row);
        const int h = row->heightForWidth(rowWidth);
        tall += (h > 0 ? h : row->sizeHint().height()) + (i ? rowColumn->spacing() : 0);
    }
    rowColumn->addStretch(1);
    if (tall <= kIssueListHeight) {
        // All of it fits: no scroll area, whose narrower view would wrap the rows anew.
        rows->setParent(list_);
        delete scroll;
        column->addWidget(rows);
        return;
    }
    scroll->setWidget(rows);
    scroll->setFixedHeight(kIssueListHeight);
    column->addWidget(scroll);
}

void ReviewIssuesButton::choose(size_t index) {
    if (index >= issues_.size()) return;
    const ostrel::ReviewIssue issue = issues_[index];
    // onShow may close a sheet and this button with it: what follows holds
    // no part of the button.
    Features& window = window_;
    const std::function<void()> onShow = onShow_;
    // Closed first, so that onShow sees the list gone and the editor still moves.
    if (list_) list_->hide();
    if (onShow) onShow();
    window.review.show(issue);
}

}  // namespace nimbalo
