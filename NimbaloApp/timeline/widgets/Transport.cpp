#include "NimbaloApp/timeline/widgets/Transport.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/notes/NoteViews.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TransportRules.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"
#include "NimbaloApp/timeline/widgets/TimeReadout.h"
#include "NimbaloApp/timeline/widgets/ToolButton.h"

namespace nimbalo {

namespace {

QToolButton* transportButton(const char* symbol, QSize box, const std::string& tip, const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setFixedSize(box);
    b->setIcon(symbolIcon(symbol));
    b->setIconSize(QSize(12, 12));
    b->setToolTip(QString::fromStdString(tip));
    b->setAccessibleName(name);
    b->setStyleSheet("QToolButton { border: none; padding: 0; border-radius: 5px; }"
                     "QToolButton:hover { background: rgba(127,127,127,40); }");
    return b;
}

// Fills `menu` with the preview speeds each time it opens.
QMenu* speedMenu(const AxisPreview& axis, QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &query = axis.query(), &transport = axis.transport()] {
        menu->clear();
        for (const float s : transport::kPreviewSpeeds) {
            QAction* a = menu->addAction(QString::fromStdString(transport::speedText(s)));
            a->setCheckable(true);
            a->setChecked(query.playbackRate() == s);
            // Choosing the ticked speed leaves it in place.
            QObject::connect(a, &QAction::triggered, menu, [&transport, s] { transport.setPlaybackRate(s); });
        }
    });
    return menu;
}

// The chip's small working indicator.
class NoteWorking final : public QWidget {
public:
    explicit NoteWorking(QWidget* parent) : QWidget(parent) { setFixedSize(12, 12); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        QColor faint = palette().color(QPalette::WindowText);
        faint.setAlphaF(0.25f);
        p.setPen(QPen(faint, 1.6));
        p.drawEllipse(r);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(r, 90 * 16, -120 * 16);
    }
};

}  // namespace

Transport::Transport(Features& features, AxisPreview& preview, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview) {
    setAccessibleName("Transport");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Home's row: to the In point's side of the range, then the recording's start.
    start_ = transportButton(Commands::get(CommandId::goToStart).button.symbol.c_str(), QSize(26, 26),
                             Commands::buttonTip(CommandId::goToStart), "Back to start", this);
    connect(start_, &QToolButton::clicked, this, [this] { Commands::runIfAllowed(f_, CommandId::goToStart); });
    previous_ = transportButton("backward.frame.fill", QSize(24, 26), Commands::withKey(CommandId::stepBack, "Previous frame ({key}, {shift+key} a second)"),
                                "Previous frame", this);
    connect(previous_, &QToolButton::clicked, this, [this] { step(false); });
    play_ = transportButton("play.fill", QSize(28, 28), Commands::withKey(CommandId::togglePlay, "Play ({key})"), "Play", this);
    play_->setIconSize(QSize(13, 13));
    play_->setStyleSheet("QToolButton { border: none; padding: 0; border-radius: 14px; background: rgba(127,127,127,40); }");
    play_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* playSpeeds = speedMenu(preview_, new QMenu(play_));
    connect(play_, &QToolButton::customContextMenuRequested, this,
            [this, playSpeeds](const QPoint& at) { playSpeeds->popup(play_->mapToGlobal(at)); });
    connect(play_, &QToolButton::clicked, this, [this] { preview_.transport().togglePlay(); });
    next_ = transportButton("forward.frame.fill", QSize(24, 26), Commands::withKey(CommandId::stepForward, "Next frame ({key}, {shift+key} a second)"), "Next frame", this);
    connect(next_, &QToolButton::clicked, this, [this] { step(true); });
    readout_ = new TimeReadout(preview_, this);
    // Opened with popup(), not the button's own menu loop.
    auto* speed = new ToolMenuButton(this);
    speed->setAutoRaise(true);
    speedMenu(preview_, speed->dropMenu());
    speed_ = speed;
    speed_->setToolTip("Preview speed (exports always play at normal speed)");
    speed_->setAccessibleName("Preview speed");
    QFont mono = speed_->font();
    mono.setPixelSize(11);
    mono.setWeight(QFont::DemiBold);
    mono.setStyleHint(QFont::Monospace);
    speed_->setFont(mono);
    note_ = new QToolButton(this);
    note_->setText("Note");
    note_->setIcon(symbolIcon("text.bubble.fill"));
    note_->setIconSize(QSize(11, 11));
    note_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    note_->setFixedHeight(26);
    note_->setFont(mono);
    note_->setToolTip(
        QString::fromStdString(Commands::withKey(CommandId::giveNote, "Tell Trevanta what to change here ({key})")));
    note_->setAccessibleName("Give a note");
    connect(note_, &QToolButton::clicked, this, [this] { openNote(f_); });
    chip_ = new QWidget(this);
    chip_->setObjectName("noteChip");
    chip_->setAttribute(Qt::WA_StyledBackground);
    chip_->setAccessibleName("Note in progress");
    chip_->setFixedHeight(26);
    auto* chipRow = new QHBoxLayout(chip_);
    chipRow->setContentsMargins(9, 0, 4, 0);
    chipRow->setSpacing(6);
    chipRow->addWidget(new NoteWorking(chip_));
    chipText_ = new QLabel(chip_);
    QFont medium = chipText_->font();
    medium.setPixelSize(11);
    medium.setWeight(QFont::Medium);
    chipText_->setFont(medium);
    chipText_->setMaximumWidth(190);
    chipRow->addWidget(chipText_);
    chipStop_ = new QToolButton(chip_);
    chipStop_->setAutoRaise(true);
    chipStop_->setFixedSize(18, 18);
    chipStop_->setIcon(symbolIcon("stop.fill"));
    chipStop_->setIconSize(QSize(9, 9));
    chipStop_->setToolTip("Stop this note");
    chipStop_->setAccessibleName("Stop");
    chipStop_->setStyleSheet("QToolButton { border: none; padding: 0; }");
    connect(chipStop_, &QToolButton::clicked, this, [this] { f_.notes.stop(); });
    chipRow->addWidget(chipStop_);
    for (QWidget* w :
         std::initializer_list<QWidget*>{start_, previous_, play_, next_, readout_, speed_, note_, chip_})
        row->addWidget(w, 0, Qt::AlignVCenter);
    watches_.on(f_.notes.bindableNotes(), [this] { showNote(); });
    refresh();
}

Transport::Shown Transport::shownIn(int variant) {
    return {variant < 4, variant < 3, variant < 1, variant < 2, variant < 2};
}

std::vector<double> Transport::widths() const {
    const bool working = notes::chip(f_.notes.notes()).has_value();
    const int gap = layout()->spacing();
    // As the row lays it out, shown or not: its hint within its fixed bounds.
    const auto laid = [](const QWidget* w) {
        return std::clamp(w->sizeHint().width(), w->minimumWidth(), w->maximumWidth());
    };
    std::vector<double> out;
    for (int v = 0; v < kVariants; ++v) {
        const Shown s = shownIn(v);
        std::vector<int> items{laid(play_), readout_->widthWith(s.total)};
        if (s.start) items.push_back(laid(start_));
        if (s.steps) items.insert(items.end(), {laid(previous_), laid(next_)});
        if (s.speed) items.push_back(laid(speed_));
        if (working) items.push_back(laid(chip_));
        else if (s.note) items.push_back(laid(note_));
        double w = -gap;
        for (int i : items) w += i + gap;
        out.push_back(w);
    }
    return out;
}

void Transport::choose(int variant) {
    variant = std::clamp(variant, 0, kVariants - 1);
    if (variant == chosen_) return;
    chosen_ = variant;
    const Shown s = shownIn(variant);
    start_->setVisible(s.start);
    previous_->setVisible(s.steps);
    next_->setVisible(s.steps);
    readout_->setShowsTotal(s.total);
    speed_->setVisible(s.speed);
    showNote();
}

void Transport::showNote() {
    const auto chip = notes::chip(f_.notes.notes());
    note_->setVisible(!chip && shownIn(chosen_).note);
    chip_->setVisible(chip.has_value());
    if (!chip) return;
    chipText_->setText(QFontMetrics(chipText_->font()).elidedText(QString::fromStdString(chip->status),
                                                                  Qt::ElideRight, 190));
    chip_->setToolTip(QString::fromStdString(chip->tooltip));
}

void Transport::step(bool forward) {
    preview_.transport().pause();
    preview_.transport().seek(transport::frameStep(preview_.query().time(), forward, preview_.query().cardTiming().intro, preview_.query().timelineEnd()));
}

void Transport::refresh() {
    ostrel::PreviewQuery& p = preview_.query();
    const bool playing = p.isPlaying();
    const float rate = p.playbackRate();
    note_->setEnabled(f_.model.footage().has_value());
    showNote();
    const auto shown = std::make_tuple(playing, rate, palette().color(QPalette::Highlight).rgba(),
                                       palette().color(QPalette::PlaceholderText).rgba(),
                                       palette().color(QPalette::WindowText).rgba());
    if (shown_ == shown) return;
    shown_ = shown;
    play_->setIcon(symbolIcon(playing ? "pause.fill" : "play.fill"));
    play_->setToolTip(
        QString::fromStdString(Commands::withKey(CommandId::togglePlay, playing ? "Pause ({key})" : "Play ({key})")));
    play_->setAccessibleName(playing ? "Pause" : "Play");
    const QString text = QString::fromStdString(transport::speedText(rate));
    speed_->setText(text);
    speed_->setAccessibleDescription(text);
    const QColor ink = rate != 1 ? palette().color(QPalette::Highlight) : palette().color(QPalette::PlaceholderText);
    speed_->setStyleSheet(QString("QToolButton { border: none; color: %1; } QToolButton::menu-indicator { image: none; }")
                              .arg(ink.name()));
    const QColor accent = palette().color(QPalette::Highlight);
    chip_->setStyleSheet(QString("QWidget#noteChip { border-radius: 13px; background: rgba(%1,%2,%3,56); }")
                             .arg(accent.red())
                             .arg(accent.green())
                             .arg(accent.blue()));
    note_->setStyleSheet(QString("QToolButton { border: none; padding: 0 9px; border-radius: 13px; "
                                 "background: rgba(%1,%2,%3,56); }")
                             .arg(palette().color(QPalette::Highlight).red())
                             .arg(palette().color(QPalette::Highlight).green())
                             .arg(palette().color(QPalette::Highlight).blue()));
}

}  // namespace nimbalo
