#include "NimbaloApp/canvas/widgets/PlaybackBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPolygonF>

#include "NimbaloApp/canvas/widgets/CanvasLook.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/Icons.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

PlayPauseButton::PlayPauseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("playPause");
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setFixedSize(28, 28);
    showPlaying(false);
}

void PlayPauseButton::setPlaying(bool playing) {
    // Asked again on every step of the playhead: only a change repaints the
    // button (and the bar and canvas under it).
    if (playing != playing_) showPlaying(playing);
}

void PlayPauseButton::showPlaying(bool playing) {
    playing_ = playing;
    setToolTip(
        QString::fromStdString(Commands::withKey(CommandId::togglePlay, playing ? "Pause ({key})" : "Play ({key})")));
    setAccessibleName(playing ? "Pause" : "Play");
    update();
}

void PlayPauseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CanvasLook::withAlpha(Qt::white, 0.1));
    painter.drawEllipse(QRectF(rect()));
    const QRectF symbol = QRectF(rect()).adjusted(9, 9, -9, -9);
    const char* name = playing_ ? "pause.fill" : "play.fill";
    if (Icons::has(name)) return Icons::paint(painter, symbol, name, Qt::white);
    // Drawn here while the symbol set lacks them.
    painter.setBrush(Qt::white);
    if (playing_) {
        const double bar = symbol.width() * 0.32;
        painter.drawRoundedRect(QRectF(symbol.left() + 0.5, symbol.top(), bar, symbol.height()), 1, 1);
        painter.drawRoundedRect(QRectF(symbol.right() - 0.5 - bar, symbol.top(), bar, symbol.height()), 1, 1);
    } else {
        const QPointF tip(symbol.right() + 1, symbol.center().y());
        painter.drawPolygon(QPolygonF({QPointF(symbol.left() + 1, symbol.top()), tip,
                                       QPointF(symbol.left() + 1, symbol.bottom())}));
    }
}

bool PlayPauseButton::hitButton(const QPoint& pos) const {
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= 14.0 * 14.0;
}

PlaybackBar::PlaybackBar(const ostrel::PreviewQuery& query, ostrel::PreviewTransport& transport, QWidget* parent)
    : QWidget(parent), query_(query), transport_(transport), button_(new PlayPauseButton(this)), scrubber_(new QWidget(this)),
      readout_(new QWidget(this)) {
    setObjectName("playbackBar");
    scrubber_->setObjectName("scrubber");
    readout_->setObjectName("timeReadout");
    scrubber_->setMinimumHeight(28);
    scrubber_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    readout_->setFixedSize(72, 28);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 10);
    row->setSpacing(12);
    row->addWidget(button_, 0, Qt::AlignVCenter);
    row->addWidget(scrubber_, 1, Qt::AlignVCenter);
    row->addWidget(readout_, 0, Qt::AlignVCenter);
    connect(button_, &QAbstractButton::clicked, this, [this] {
        transport_.togglePlay();
        refresh();
    });
    refresh();
}

void PlaybackBar::refresh() { button_->setPlaying(query_.isPlaying()); }

void PlaybackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CanvasLook::surface());
}

}  // namespace nimbalo
