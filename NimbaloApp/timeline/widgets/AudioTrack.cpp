#include "NimbaloApp/timeline/widgets/AudioTrack.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/timeline/AudioRows.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

namespace {

constexpr double kAudioRowStep = audiobar::kHeight + audiobar::kRowGap;

// The add row's plus: the shared symbols when they have one, else two strokes.
QIcon audioPlusIcon(const QColor& colour) {
    if (Icons::has("plus") || !Icons::themeName("plus").empty()) return Icons::icon("plus", colour);
    QPixmap plus(22, 22);
    plus.fill(Qt::transparent);
    QPainter p(&plus);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 3), QPointF(11, 19));
    p.drawLine(QPointF(3, 11), QPointF(19, 11));
    return QIcon(plus);
}

}  // namespace

AudioTrack::AudioTrack(Features& features, AxisPreview& preview, AudioPorts ports, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview), ports_(std::move(ports)) {
    setAccessibleName("Audio");
    add_ = new QToolButton(this);
    add_->setObjectName("audioAdd");
    add_->setAutoRaise(true);
    add_->setPopupMode(QToolButton::InstantPopup);
    add_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add_->setText(audiotrack::kAddTitle);
    add_->setToolTip(audiotrack::kAddHelp);
    add_->setStyleSheet("QToolButton { border: none; background: transparent; padding: 0px; }"
                        "QToolButton::menu-indicator { image: none; width: 0px; }");
    QFont font = add_->font();
    font.setPixelSize(11);
    add_->setFont(font);
    add_->setIconSize(QSize(11, 11));
    restyleAdd();
    add_->setMenu(liveMenu([this] { return audiotrack::addMenu(f_); }, add_));
    auto& m = f_.model;
    following_ = followNextTurn(
        this,
        watchAll({[&preview](std::function<void()> changed) { return preview.watch(std::move(changed)); },
                  watchValues({m.bindableAudio(), m.bindableLockedLanes(), m.bindableOffLanes(), m.bindableFootage(),
                               m.bindableSelection(), m.bindableAlsoSelected(),
                               f_.items.bindableAudioPeaks(), f_.items.bindableAudioLengths(),
                               f_.timing.bindableBeatGrids()})}),
        [this] { refresh(); });
    refresh();
}

void AudioTrack::restyleAdd() {
    QColor secondary = palette().color(QPalette::WindowText);
    secondary.setAlphaF(0.6f);
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, secondary);
    pal.setColor(QPalette::WindowText, secondary);
    add_->setPalette(pal);
    add_->setIcon(audioPlusIcon(secondary));
}

void AudioTrack::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) restyleAdd();
    QWidget::changeEvent(event);
}

double AudioTrack::rowTop(size_t index) const {
    return index < rowTops_.size() ? rowTops_[index] : double(index) * kAudioRowStep;
}

void AudioTrack::lay(const TimelineScale& scale, const std::vector<PanelRow>& rows) {
    scale_ = scale;
    rowTops_.clear();
    const double first = rows.empty() ? 0 : rows.front().y;
    for (const auto& r : rows) rowTops_.push_back(r.y - first);
    refresh();
}

AudioTrack* AudioTrack::place(QWidget* surface, Features& features, AxisPreview& preview, const TimelineScale& scale,
                              const std::vector<PanelRow>& rows, QPoint origin, AudioPorts ports) {
    // No meta-object of its own, so findChild would take any widget for it.
    AudioTrack* track = nullptr;
    for (QObject* child : surface->children())
        if (auto* t = dynamic_cast<AudioTrack*>(child)) track = t;
    if (!track) track = new AudioTrack(features, preview, std::move(ports), surface);
    std::vector<PanelRow> audio;
    for (const auto& r : rows)
        if (r.kind == PanelRowKind::audio) audio.push_back(r);
    track->lay(scale, audio);
    track->move(origin + QPoint(0, audio.empty() ? 0 : int(audio.front().y)));
    track->show();
    return track;
}

void AudioTrack::resizeToRows() {
    const size_t count = std::max<size_t>(lanes_.size(), 1);
    resize(int(std::ceil(scale_.width)), int(std::ceil(rowTop(count - 1) + audiobar::kHeight)));
}

void AudioTrack::refresh() {
    auto& m = f_.model;
    lanes_ = audiotrack::lanes(m);
    resizeToRows();
    const auto& clips = m.audio().clips;
    std::map<ostrel::Uuid, AudioClipBar*> kept;
    order_.clear();
    for (const auto& clip : clips) {
        auto it = bars_.find(clip.id);
        AudioClipBar* b = nullptr;
        if (it != bars_.end()) {
            b = it->second;
            bars_.erase(it);
        } else {
            b = new AudioClipBar(f_, preview_, ports_, this);
        }
        const auto lane = std::find(lanes_.begin(), lanes_.end(), clip.lane);
        const auto trackLane = ostrel::trackLane(clip.lane);
        b->setScale(scale_, rowTop(size_t(lane - lanes_.begin())));
        b->setClip(clip);
        b->setDimmed(m.isOff(trackLane));
        b->setAttribute(Qt::WA_TransparentForMouseEvents, !laneOpen(m, trackLane).ok());
        b->show();
        b->update();
        kept[clip.id] = b;
        order_.push_back(clip.id);
    }
    // Gone clips' bars: one may be in the middle of its own event.
    for (auto& [id, b] : bars_) {
        b->hide();
        b->deleteLater();
    }
    bars_ = std::move(kept);
    // Bars stack in the model's order, the later on top.
    for (const auto& id : order_) bars_[id]->raise();
    add_->setVisible(lanes_.empty());
    add_->setEnabled(audiotrack::canAdd(m));
    add_->adjustSize();
    add_->move(4, int(std::lround((audiobar::kHeight - add_->height()) / 2)));
    update();
}

std::vector<AudioClipBar*> AudioTrack::bars() const {
    std::vector<AudioClipBar*> out;
    for (const auto& id : order_) out.push_back(bars_.at(id));
    return out;
}

AudioClipBar* AudioTrack::bar(const ostrel::Uuid& id) const {
    const auto it = bars_.find(id);
    return it == bars_.end() ? nullptr : it->second;
}

void AudioTrack::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = palette().color(QPalette::WindowText);
    tint.setAlphaF(0.04f);
    const size_t count = std::max<size_t>(lanes_.size(), 1);
    for (size_t i = 0; i < count; ++i) {
        QPainterPath row;
        row.addRoundedRect(QRectF(0, rowTop(i), scale_.width, audiobar::kHeight), 5, 5);
        p.fillPath(row, tint);
    }
}

}  // namespace nimbalo
