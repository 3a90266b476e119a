#include "NimbaloApp/notes/widgets/NoteComposer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Desktop.h"
#include "NimbaloApp/notes/NoteActions.h"
#include "NimbaloApp/notes/widgets/NoteKit.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

using notes::Tone;

namespace {

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    return line;
}

QToolButton* rowButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(11, 11));
    b->setFont(notes::sized(b->font(), 11));
    b->setStyleSheet("QToolButton { border: none; padding: 0; }");
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, notes::toneColor(notes::Tone::secondary, p));
    b->setPalette(p);
    return b;
}

}  // namespace

NoteField::NoteField(std::function<void()> give, QWidget* parent) : QPlainTextEdit(parent), give_(std::move(give)) {
    setObjectName("noteField");
    setAccessibleName("Note");
    setFrameShape(QFrame::NoFrame);
    setFont(notes::sized(font(), 13));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet("QPlainTextEdit { background: transparent; }");
    document()->setDocumentMargin(0);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { fit(); });
    fit();
}

void NoteField::fit() {
    const int lines = std::clamp(int(document()->size().height()), 1, 5);
    setFixedHeight(fontMetrics().lineSpacing() * lines + 4);
}

void NoteField::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & Qt::ShiftModifier)) {
        give_();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NoteField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (parentWidget()) parentWidget()->update();
}

void NoteField::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (parentWidget()) parentWidget()->update();
}

NoteComposer::NoteComposer(Features& window, NoteComposerPorts ports, QWidget* parent)
    : QWidget(parent), window_(window), ports_(std::move(ports)) {
    setObjectName("NoteComposer");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    NoteSession& s = window_.notes;
    const auto again = [this] { refresh(); };
    watches_.on(s.bindableNotes(), again);
    watches_.on(s.bindableSpot(), again);
    watches_.on(window_.model.bindableSelection(), again);
    watches_.on(s.bindableFocus(), [this] {
        if (field_ && isVisible()) field_->setFocus(Qt::OtherFocusReason);
        focusAsked_ = true;
    });
    if (const ostrel::PreviewFaces* const p = ports_.preview) {
        watches_.on(p->watch->bindableTime(), again);
        watches_.on(p->watch->bindableTrimStart(), again);
    }
    focusAsked_ = s.focus() > 0;
    refresh();
}

void NoteComposer::buildCard() {
    card_ = new QWidget(this);
    card_->setObjectName("noteCard");
    auto* outer = new QVBoxLayout(card_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(divider(card_));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(22, 22, 22, 22);  // the card's 10 inside the 12 around it
    inner->setSpacing(8);
    field_ = new NoteField([this] { give(); }, card_);
    connect(field_, &QPlainTextEdit::textChanged, this, [this] { refresh(); });
    inner->addWidget(field_);

    chip_ = new QWidget(card_);
    chip_->setObjectName("noteChip");
    chip_->setAttribute(Qt::WA_StyledBackground);
    auto* chipRow = new QHBoxLayout(chip_);
    chipRow->setContentsMargins(7, 3, 7, 3);
    chipRow->setSpacing(4);
    chipRow->addWidget(new notes::SymbolView("scope", Tone::secondary, QSize(9, 9), chip_));
    chipText_ = notes::textLabel("", 10.5, Tone::secondary, chip_);
    chipText_->setWordWrap(false);
    chipRow->addWidget(chipText_, 1);
    chipClose_ = new QToolButton(chip_);
    chipClose_->setAutoRaise(true);
    chipClose_->setIcon(Icons::icon("xmark"));
    chipClose_->setIconSize(QSize(8, 8));
    chipClose_->setToolTip("Not about the selection");
    chipClose_->setAccessibleName("Deselect");
    chipClose_->setStyleSheet("QToolButton { border: none; padding: 0; }");
    connect(chipClose_, &QToolButton::clicked, this, [this] { window_.model.select(std::nullopt); });
    chipRow->addWidget(chipClose_);
    const QColor a = notes::toneColor(Tone::accent, palette(), 0.16);
    chip_->setStyleSheet(QString("QWidget#noteChip { background: rgba(%1,%2,%3,%4); border-radius: 9px; }")
                             .arg(a.red())
                             .arg(a.green())
                             .arg(a.blue())
                             .arg(a.alpha()));
    inner->addWidget(chip_, 0, Qt::AlignLeft);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    auto* clockIcon = new notes::SymbolView("clock", Tone::secondary, QSize(11, 11), card_);
    clock_ = notes::textLabel("", 11, Tone::secondary, card_);
    clock_->setWordWrap(false);
    QFont mono = clock_->font();
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily("monospace");
    clock_->setFont(mono);
    clock_->setToolTip("The note is about this moment: move the playhead to change it");
    auto* moment = new QHBoxLayout;
    moment->setSpacing(4);
    moment->addWidget(clockIcon);
    moment->addWidget(clock_);
    bottom->addLayout(moment);
    point_ = rowButton(card_);
    connect(point_, &QToolButton::clicked, this, [this] {
        if (window_.notes.spot())
            notes::stopPointing(window_);
        else
            notes::point(window_);
    });
    bottom->addWidget(point_);
    bottom->addStretch(1);
    bottom->addSpacing(4);
    send_ = new notes::RoundButton("arrow.up", card_);
    connect(send_, &QAbstractButton::clicked, this, [this] {
        if (view_.working)
            window_.notes.stop();
        else
            give();
    });
    bottom->addWidget(send_);
    inner->addLayout(bottom);
    outer->addLayout(inner);
    layout()->addWidget(card_);
}

void NoteComposer::refresh() {
    NoteSession& s = window_.notes;
    const ostrel::PreviewQuery& preview = window_.model.query();
    notes::ComposerInput in;
    in.notes = &s.notes();
    in.unavailable = s.unavailable();
    in.text = field_ ? field_->toPlainText().toStdString() : std::string();
    in.hasSpot = s.spot().has_value();
    in.selection = selectionInWords(window_.model);
    in.time = preview.time();
    in.trimStart = preview.trimStart();
    view_ = notes::composer(in);

    if (view_.setup) {
        if (card_) {
            card_->hide();
            card_->deleteLater();
            card_ = nullptr;
            field_ = nullptr;
        }
        if (!setup_) {
            // "Check Again" makes the notice anew and decides again at once.
            setup_ = new NoteSetup(
                window_, *view_.setup, ports_,
                [this] {
                    dropSetup();
                    refresh();
                },
                this);
            layout()->addWidget(setup_);
        }
        return;
    }
    dropSetup();
    if (!card_) buildCard();
    field_->setPlaceholderText(QString::fromStdString(view_.placeholder));
    chip_->setVisible(view_.chip.has_value());
    if (view_.chip) {
        chipText_->setText(
            QFontMetrics(chipText_->font()).elidedText(QString::fromStdString(*view_.chip), Qt::ElideMiddle, 220));
        chip_->setToolTip(QString::fromStdString(view_.chipTip));
    }
    clock_->setText(QString::fromStdString(view_.moment));
    const QColor secondary = notes::toneColor(Tone::secondary, palette());
    if (view_.pointing) {
        point_->setText("Pointing");
        point_->setIcon(Icons::icon("xmark.circle.fill", secondary));
        point_->setProperty("symbol", "xmark.circle.fill");
        point_->setToolTip("Stop pointing at the screen");
    } else {
        point_->setText("Point");
        point_->setIcon(Icons::icon("scope", secondary));
        point_->setProperty("symbol", "scope");
        point_->setToolTip("Click a spot on the screen for the note to be about");
    }
    point_->setEnabled(view_.pointEnabled);
    if (view_.working) {
        send_->setProperty("symbol", "stop.fill");
        send_->setFill(secondary);
        send_->setEnabled(true);
        send_->setToolTip("Stop");
        send_->setAccessibleName("Stop");
    } else {
        send_->setProperty("symbol", "arrow.up");
        send_->setFill(view_.canGive ? notes::toneColor(Tone::accent, palette())
                                     : notes::toneColor(Tone::secondary, palette(), 0.35));
        send_->setEnabled(view_.canGive);
        send_->setToolTip("Send (Return)");
        send_->setAccessibleName("Send");
    }
    update();
}

void NoteComposer::dropSetup() {
    if (!setup_) return;
    setup_->hide();
    setup_->deleteLater();
    setup_ = nullptr;
}

void NoteComposer::give() {
    if (!field_) return;
    const std::string text = field_->toPlainText().toStdString();
    if (!notes::toGive(text, window_.notes.working())) return;
    field_->clear();
    notes::give(window_, text);
}

void NoteComposer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focusAsked_ && field_) field_->setFocus(Qt::OtherFocusReason);
}

void NoteComposer::paintEvent(QPaintEvent*) {
    if (!card_ || !field_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(card_->geometry()).adjusted(12, 13, -12, -12);
    p.setPen(Qt::NoPen);
    p.setBrush(notes::toneColor(Tone::primary, palette(), 0.06));
    p.drawRoundedRect(r, 12, 12);
    const bool focused = field_->hasFocus();
    p.setPen(QPen(
        focused ? notes::toneColor(Tone::accent, palette(), 0.6) : notes::toneColor(Tone::primary, palette(), 0.08),
        1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

NoteSetup::NoteSetup(Features& window, std::string why, NoteComposerPorts ports, std::function<void()> checked,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName("NoteSetup");
    view_ = notes::setup(notes::claudeFound(), why);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(divider(this));
    auto* content = new QVBoxLayout;
    content->setContentsMargins(14, 14, 14, 14);
    content->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(new notes::SymbolView("text.bubble", Tone::secondary, QSize(13, 13), this));
    heading->addWidget(
        notes::textLabel(QString::fromStdString(view_.heading), 12.5, Tone::secondary, this, QFont::DemiBold), 1);
    content->addLayout(heading);
    for (const auto& b : view_.body)
        content->addWidget(notes::textLabel(QString::fromStdString(b), 11.5, Tone::secondary, this));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 2, 0, 0);
    buttons->setSpacing(8);
    auto* action = new QPushButton(QString::fromStdString(view_.action), this);
    action->setDefault(true);
    action->setObjectName("setupAction");
    const QColor a = notes::toneColor(Tone::accent, palette());
    action->setStyleSheet(QString("QPushButton { background: %1; color: white; border: none; border-radius: 5px; "
                                  "padding: 3px 10px; }")
                              .arg(a.name()));
    const bool missing = view_.missing;
    connect(action, &QPushButton::clicked, this, [missing, ports] {
        if (missing) {
            if (ports.desktop) ports.desktop->openAddress(notes::kClaudeDownload);
        } else if (ports.openSettings) {
            ports.openSettings();
        }
    });
    auto* check = new QPushButton("Check Again", this);
    check->setObjectName("setupCheck");
    // Each press looks again; the composer then decides again at once.
    connect(check, &QPushButton::clicked, this, [this, w = &window, checked = std::move(checked)] {
        ++checked_;
        notes::checkAgain(*w);
        checked();
    });
    action_ = action;
    check_ = check;
    buttons->addWidget(action);
    buttons->addWidget(check);
    buttons->addStretch(1);
    content->addLayout(buttons);
    column->addLayout(content);
}

}  // namespace nimbalo
