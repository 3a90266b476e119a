#include "NimbaloApp/timeline/widgets/AudioClipBar.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Modifiers.h"
#include "NimbaloApp/timeline/AudioRows.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"
#include "NimbaloApp/timeline/widgets/Waveform.h"

namespace nimbalo {

using ostrel::AudioClip;

namespace {

QColor audioBarGreen(double opacity) { return QColor::fromRgbF(0.25f, 0.72f, 0.42f, float(opacity)); }

constexpr double kAudioBarRadius = 5;

}  // namespace

AudioClipBar::AudioClipBar(Features& features, AxisPreview& preview, AudioPorts ports, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview), ports_(std::move(ports)), resize_(ports_.cursors, Qt::SizeHorCursor) {
    setMouseTracking(true);
}

void AudioClipBar::setClip(const AudioClip& clip) {
    clip_ = clip;
    setToolTip(QString::fromStdString(audiotrack::clipHelp(clip_)));
    setAccessibleName(QString::fromStdString(audiotrack::clipAccessibleName(clip_)));
    place();
}

void AudioClipBar::setScale(const TimelineScale& scale, double rowY) {
    scale_ = scale;
    rowY_ = rowY;
    place();
}

void AudioClipBar::setDimmed(bool dimmed) {
    if (dimmed_ == dimmed) return;
    dimmed_ = dimmed;
    update();
}

double AudioClipBar::length() const { return f_.items.length(clip_); }

audiobar::Geometry AudioClipBar::bar() const {
    return audiobar::geometry(scale_, clip_, length(), preview_.times().trimStart, drag_);
}

bool AudioClipBar::selected() const { return f_.model.isSelected(Selection::audio(clip_.id)); }

bool AudioClipBar::showsTicks() const {
    return clip_.lane == ostrel::AudioLane::music && !drag_.any() && f_.timing.beatGrids().contains(clip_.url);
}

std::vector<MenuSpec> AudioClipBar::menu() const {
    return audiotrack::clipMenu(f_, clip_, ports_.recordingSound && ports_.recordingSound());
}

void AudioClipBar::place() {
    const auto g = bar();
    setGeometry(int(std::floor(g.left)), int(std::lround(rowY_)), int(std::ceil(g.width)), int(audiobar::kHeight));
    update();
}

void AudioClipBar::reread() {
    for (const auto& c : f_.model.audio().clips)
        if (c.id == clip_.id) {
            setClip(c);
            return;
        }
    place();
}

double AudioClipBar::maxTrimLength(const AudioClip& clip) const {
    const auto& lengths = f_.items.audioLengths();
    const auto it = lengths.find(clip.url);
    return audiomove::maxTrimLength(clip, it == lengths.end() ? std::nullopt : std::optional<double>(it->second));
}

audiomove::MoveContext AudioClipBar::moveContext() const {
    const auto times = preview_.times();
    return {times.trimStart, times.trimEnd, preview_.time(), f_.scans.tapTimes(), f_.model.settingsStore()};
}

AudioClipBar::Grab AudioClipBar::grabAt(double x) const {
    // The trailing handle lies over the leading one on a thin bar.
    const double w = bar().width;
    if (x >= w - audiobar::kHandle) return Grab::trailing;
    if (x < audiobar::kHandle) return Grab::leading;
    return Grab::move;
}

void AudioClipBar::click() {
    const ModifierState held = ports_.modifiers
                                   ? ports_.modifiers->current()
                                   : logicalModifiers(QGuiApplication::queryKeyboardModifiers(), OptionKey::alt);
    if (held.shift || held.command) {
        f_.model.toggleInSelection(Selection::audio(clip_.id));
    } else {
        f_.model.select(Selection::audio(clip_.id));
    }
    update();
}

void AudioClipBar::dragChanged(Grab grab, double dx) {
    const double dt = dx * scale_.duration / scale_.width;
    switch (grab) {
    case Grab::move: drag_.move = audiomove::snappedMove(scale_, moveContext(), clip_.start, dx); break;
    case Grab::leading: drag_.lead = audiomove::leadShift(clip_, length(), dt); break;
    case Grab::trailing: drag_.tail = audiomove::tailShift(length(), dt, maxTrimLength(clip_)); break;
    }
    place();
}

void AudioClipBar::dragEnded(Grab grab, double dx) {
    const double dt = dx * scale_.duration / scale_.width;
    const auto id = clip_.id;
    const double start = clip_.start;
    const double shift = grab == Grab::move ? audiomove::snappedMove(scale_, moveContext(), start, dx) : 0;
    // The drag state goes first, so the bar is drawn from the model's new clip at once.
    drag_ = {};
    auto& items = f_.items;
    switch (grab) {
    case Grab::move: items.updateAudio(id, [start, shift](AudioClip& c) { c.start = start + shift; }); break;
    case Grab::leading:
        items.updateAudio(id, [&items, dt](AudioClip& c) { audiomove::trimFront(c, items.length(c), dt); });
        break;
    case Grab::trailing:
        items.updateAudio(id, [this, &items, dt](AudioClip& c) {
            audiomove::trimEnd(c, items.length(c), dt, maxTrimLength(c));
        });
        break;
    }
    reread();
}

void AudioClipBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (dimmed_) p.setOpacity(0.4);
    const auto g = bar();
    // The widget starts on a whole point; the bar may start between two.
    const QRectF r(g.left - std::floor(g.left), 0, g.width, audiobar::kHeight);
    QPainterPath shape;
    shape.addRoundedRect(r, kAudioBarRadius, kAudioBarRadius);
    const bool isSelected = selected();
    p.save();
    p.setClipPath(shape);
    p.fillPath(shape, palette().color(QPalette::Window));
    p.fillPath(shape, audioBarGreen(isSelected ? 0.36 : 0.22));

    const auto& peaks = f_.items.audioPeaks();
    const auto& lengths = f_.items.audioLengths();
    const auto pk = peaks.find(clip_.url);
    const auto ln = lengths.find(clip_.url);
    const WaveformInput wave{pk == peaks.end() ? nullptr : &pk->second, audiobar::waveformFrom(clip_, drag_),
                             g.shown * clip_.rate(), clip_.loop, ln == lengths.end() ? 0 : ln->second,
                             audiobar::kPeaksPerSecond};
    Waveform::paint(p, r.adjusted(0, 3, 0, -3), wave, audioBarGreen(0.7));

    if (showsTicks()) {
        const QColor primary = palette().color(QPalette::WindowText);
        QColor barTick = primary, beatTick = primary;
        barTick.setAlphaF(0.45f);
        beatTick.setAlphaF(0.25f);
        const double h = r.height();
        for (const auto& t : audiobar::ticks(scale_, clip_.start, f_.timing.beats(clip_, false),
                                             f_.timing.beats(clip_, true))) {
            const double th = t.bar ? h : 0.35 * h;
            p.fillRect(QRectF(r.left() + t.x, r.bottom() - th, 1, th), t.bar ? barTick : beatTick);
        }
    }
    if (clip_.fadeIn > 0) {
        const double w = audiobar::fadeWidth(scale_, clip_.fadeIn, g.width);
        QLinearGradient shade(r.left(), 0, r.left() + w, 0);
        shade.setColorAt(0, QColor(0, 0, 0, 77));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(r.left(), 0, w, r.height()), shade);
    }
    if (clip_.fadeOut > 0) {
        const double w = audiobar::fadeWidth(scale_, clip_.fadeOut, g.width);
        QLinearGradient shade(r.right() - w, 0, r.right(), 0);
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 77));
        p.fillRect(QRectF(r.right() - w, 0, w, r.height()), shade);
    }
    if (const auto name = audiobar::name(clip_, g.width)) {
        QFont font = p.font();
        font.setPixelSize(12);
        font.setWeight(QFont::Medium);
        p.setFont(font);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(audiobar::kNameInset, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QString::fromStdString(*name));
    }
    p.restore();
    // Stroked inside the border.
    const double pen = isSelected ? 2 : 1;
    p.setPen(QPen(isSelected ? palette().color(QPalette::Highlight) : audioBarGreen(0.6), pen));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), kAudioBarRadius - pen / 2, kAudioBarRadius - pen / 2);
}

void AudioClipBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    press_ = Press{grabAt(event->position().x()), event->globalPosition()};
}

void AudioClipBar::mouseMoveEvent(QMouseEvent* event) {
    if (!press_) {
        const bool edge = grabAt(event->position().x()) != Grab::move;
        resize_.set(edge);
        if (!ports_.cursors) setCursor(edge ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF d = event->globalPosition() - press_->at;
    if (!press_->started) {
        const double slop = press_->grab == Grab::move ? audiobar::kMoveSlop : audiobar::kTrimSlop;
        if (std::hypot(d.x(), d.y()) < slop) return;
        press_->started = true;
    }
    dragChanged(press_->grab, d.x());
}

void AudioClipBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !press_) return QWidget::mouseReleaseEvent(event);
    const Press was = *press_;
    press_.reset();
    if (was.started) {
        dragEnded(was.grab, (event->globalPosition() - was.at).x());
    } else {
        click();
    }
}

void AudioClipBar::leaveEvent(QEvent* event) {
    if (!press_) resize_.set(false);
    QWidget::leaveEvent(event);
}

void AudioClipBar::hideEvent(QHideEvent* event) {
    resize_.set(false);
    QWidget::hideEvent(event);
}

void AudioClipBar::contextMenuEvent(QContextMenuEvent* event) { popupMenu(menu(), this, event->globalPos()); }

}  // namespace nimbalo
