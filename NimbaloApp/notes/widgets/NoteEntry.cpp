#include "NimbaloApp/notes/widgets/NoteEntry.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/notes/NoteActions.h"
#include "NimbaloApp/notes/widgets/NoteKit.h"

namespace nimbalo {

using notes::Tone;

namespace {

constexpr int kLabelHeight = 16;

QWidget* bubble(const CutNote& note, double tint, QWidget* parent) {
    auto* l = notes::textLabel(QString::fromStdString(note.text), 12.5, Tone::primary, parent);
    l->setObjectName("noteBubble");
    const QColor a = notes::toneColor(Tone::accent, parent->palette(), tint);
    l->setStyleSheet(QString("QLabel#noteBubble { background: rgba(%1,%2,%3,%4); border-radius: 10px; "
                             "padding: 7px 10px; }")
                         .arg(a.red())
                         .arg(a.green())
                         .arg(a.blue())
                         .arg(a.alpha()));
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return l;
}

}  // namespace

NoteEntry::NoteEntry(Features& window, CutNote note, QWidget* parent)
    : QWidget(parent), window_(window), note_(std::move(note)) {
    NoteSession& s = window_.notes;
    const auto& all = s.notes();
    view_ = notes::entry(note_, {s.showing(), s.working(), !all.empty() && all.back().id == note_.id});
    setProperty("noteId", QString::fromStdString(note_.id.string()));
    setAccessibleName(QString::fromStdString("Note: " + note_.text));
    const ostrel::Uuid id = note_.id;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The note block, on the right.
    auto* block = new QVBoxLayout;
    block->setSpacing(3);
    block->setContentsMargins(36, 0, 0, 0);
    block->addWidget(bubble(note_, view_.tint, this), 0, Qt::AlignRight);
    auto* moment = new QToolButton(this);
    moment->setObjectName("noteMoment");
    moment->setAutoRaise(true);
    moment->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    moment->setIcon(Icons::icon("clock", notes::toneColor(Tone::secondary, palette())));
    moment->setIconSize(QSize(10, 10));
    moment->setText(QString::fromStdString(view_.moment));
    moment->setFont(notes::sized(font(), 10));
    moment->setToolTip("Go to where this was said");
    moment->setStyleSheet("QToolButton { border: none; padding: 0; }");
    connect(moment, &QToolButton::clicked, this, [w = &window_, id] { notes::goTo(*w, id); });
    block->addWidget(moment, 0, Qt::AlignRight);
    column->addLayout(block);

    // The status line.
    auto* status = new QHBoxLayout;
    status->setSpacing(6);
    if (view_.spinner)
        status->addWidget(new notes::Spinner(this), 0, Qt::AlignTop);
    else
        status->addWidget(new notes::SymbolView(view_.icon, view_.iconTone, QSize(14, 14), this), 0, Qt::AlignTop);
    auto* line = notes::textLabel(QString::fromStdString(view_.status), 11.5,
                                  view_.statusSecondary ? Tone::secondary : Tone::primary, this);
    line->setObjectName("noteStatus");
    status->addWidget(line, 1);
    column->addLayout(status);

    if (!view_.choices.empty()) {
        auto* choices = new QVBoxLayout;
        choices->setSpacing(5);
        choices->setContentsMargins(20, 0, 0, 0);
        for (const auto& c : view_.choices) {
            auto* b = new notes::Capsule(QString::fromStdString(c), Tone::accent, 0.18, this);
            b->setObjectName("noteChoice");
            b->setEnabled(view_.choicesEnabled);
            connect(b, &QAbstractButton::clicked, this, [w = &window_, c] { w->notes.give(c); });
            choices->addWidget(b, 0, Qt::AlignLeft);
        }
        column->addLayout(choices);
    }

    if (!view_.cells.empty()) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(8);
        int i = 0;
        for (const auto& c : view_.cells) {
            auto* cell = new NoteCell(window_, c, this);
            cell->note_ = id;
            grid->addWidget(cell, i / 2, i % 2, Qt::AlignTop);
            ++i;
        }
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        column->addLayout(grid);
    }

    if (view_.undo || view_.another || view_.tryAgain) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        const auto add = [&](const char* text, const char* tip, bool enabled, auto act) {
            auto* b = notes::Capsule::pill(text, this);
            b->setObjectName("notePill");
            if (*tip) b->setToolTip(tip);
            b->setEnabled(enabled);
            connect(b, &QAbstractButton::clicked, this, act);
            row->addWidget(b);
        };
        if (view_.undo)
            add("Undo", "Takes back everything this note changed", true, [w = &window_, id] { w->notes.undo(id); });
        if (view_.another)
            add("Another Take", "Does this note again a different way, and keeps this one to go back to",
                view_.runsEnabled, [w = &window_, id] { w->notes.anotherTake(id); });
        if (view_.tryAgain) add("Try Again", "", view_.runsEnabled, [w = &window_, id] { w->notes.retry(id); });
        column->addLayout(row);
    }
}

std::unique_ptr<QMenu> NoteEntry::menu() {
    auto m = std::make_unique<QMenu>(this);
    if (view_.removable)
        m->addAction("Remove from Notes", this, [w = &window_, id = note_.id] { w->notes.forget(id); });
    return m;
}

void NoteEntry::contextMenuEvent(QContextMenuEvent* event) {
    auto m = menu();
    if (m->isEmpty()) return;
    QMenu* shown = m.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(event->globalPos());
}

NoteCell::NoteCell(Features& window, notes::Cell cell, QWidget* parent)
    : QWidget(parent), window_(window), cell_(std::move(cell)) {
    setObjectName("noteCell");
    setToolTip(QString::fromStdString(cell_.tooltip));
    setAccessibleName(QString::fromStdString(cell_.label));
    setMinimumWidth(10);
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    if (cell_.take) setCursor(Qt::PointingHandCursor);
}

int NoteCell::heightForWidth(int width) const {
    const QSize s = cell_.picture.size();
    const int h = s.width() > 0 ? int(double(width) * s.height() / s.width()) : 0;
    return h + 3 + kLabelHeight;
}

void NoteCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF picture(0, 0, width(), std::max(0, height() - 3 - kLabelHeight));
    QPainterPath round;
    round.addRoundedRect(picture, 6, 6);
    p.save();
    p.setClipPath(round);
    p.drawImage(picture, cell_.picture);
    p.restore();
    const double line = cell_.chosen ? 2 : 1;
    p.setPen(QPen(
        cell_.chosen ? notes::toneColor(Tone::accent, palette()) : notes::toneColor(Tone::primary, palette(), 0.14),
        line));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(picture.adjusted(line / 2, line / 2, -line / 2, -line / 2), 6, 6);
    p.setFont(notes::sized(font(), 10, cell_.chosen ? QFont::DemiBold : QFont::Normal));
    p.setPen(notes::toneColor(cell_.chosen ? Tone::primary : Tone::secondary, palette()));
    p.drawText(QRectF(0, picture.bottom() + 3, width(), kLabelHeight), Qt::AlignCenter,
               QString::fromStdString(cell_.label));
}

void NoteCell::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    window_.notes.setPeek(NotePeek{cell_.picture, cell_.label});
}

void NoteCell::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (notes::leavingClears(window_.notes.peek(), cell_.picture)) window_.notes.setPeek(std::nullopt);
}

void NoteCell::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && cell_.take && rect().contains(event->position().toPoint()))
        window_.notes.choose(*cell_.take, note_);
}

}  // namespace nimbalo
