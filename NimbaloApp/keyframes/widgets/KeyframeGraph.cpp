#include "NimbaloApp/keyframes/widgets/KeyframeGraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "NimbaloApp/keyframes/EditorPlace.h"
#include "NimbaloApp/keyframes/widgets/GraphLayers.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

// The handles and the empty text, above both layers; takes no pointer input.
class KeyframeGraph::Overlay final : public QWidget {
public:
    explicit Overlay(KeyframeGraph& graph) : QWidget(&graph), graph_(graph) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        graph_.paintOverlay(p);
    }

private:
    KeyframeGraph& graph_;
};

KeyframeGraph::KeyframeGraph(AppModel& model, Binding<ostrel::CameraShot> shot, std::vector<ChannelSpec> specs,
                             Binding<std::set<ostrel::CameraChannel>> hidden, bool ruler, QWidget* parent)
    : QWidget(parent),
      editing_(model, shot, std::move(specs), std::move(hidden)),
      shot_(shot),
      ruler_(ruler),
      curves_(new CurvesLayer(this)),
      playhead_(new PlayheadLayer(model.query(), this)),
      overlay_(new Overlay(*this)) {
    setAccessibleName(QStringLiteral("Keyframe graph"));
    setFocusPolicy(Qt::ClickFocus);
    setMinimumHeight(60);
    QPointer<KeyframeGraph> self(this);
    shotWatch_ = shot_.watch([self] {
        if (self) self->scheduleRefresh();
    });
    refresh();
}

KeyframeGraph::~KeyframeGraph() = default;

QRectF KeyframeGraph::plot() const { return GraphPlot::inset(QRectF(rect())); }

void KeyframeGraph::scheduleRefresh() {
    if (refreshPending_) return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshPending_ = false;
            refresh();
        },
        Qt::QueuedConnection);
}

void KeyframeGraph::refresh() {
    const ostrel::CameraShot s = shot_.get();
    curves_->setInput({s, editing_.specs(), editing_.shown(), plot(), ruler_});
    playhead_->setShot(s.start, s.duration, plot());
    overlay_->update();
    updateAccessibleValue();
}

void KeyframeGraph::followTime() { playhead_->follow(); }

void KeyframeGraph::updateAccessibleValue() {
    const auto text = KeyframeTexts::graphValue(shot_.get().keys.size(), editing_.shown().size());
    setAccessibleDescription(QString::fromStdString(text));
}

void KeyframeGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KitLook::faded(KitLook::primary(this), 0.05));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

void KeyframeGraph::paintOverlay(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    if (editing_.shown().empty()) {
        p.setFont(KitLook::font(this, 11, QFont::Normal, KitLook::FontUnit::pixels));
        p.setPen(KitLook::secondary(this));
        p.drawText(QRectF(rect()).adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Nothing changes yet. Move the playhead and change a value."));
        return;
    }
    const KeyframeCurves curves(shot_.get(), editing_.specs());
    const auto h = editing_.handles(plot(), curves);
    if (!h) return;
    QPainterPath arms;
    arms.moveTo(h->from);
    arms.lineTo(h->one);
    arms.moveTo(h->to);
    arms.lineTo(h->two);
    p.setPen(QPen(QColor(255, 255, 255, 179), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arms);
    p.setOpacity(h->live ? 1.0 : 0.6);
    for (const QPointF& c : {h->one, h->two}) {
        p.setPen(QPen(KitLook::rgb(h->color), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 4, 4);  // 10 pt across with its 2 pt border inside
    }
}

void KeyframeGraph::resizeEvent(QResizeEvent*) {
    curves_->setGeometry(rect());
    playhead_->setGeometry(rect());
    overlay_->setGeometry(rect());
    refresh();
}

void KeyframeGraph::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressedAt_ = event->position();
    editing_.dragged(*pressedAt_, *pressedAt_, plot());
    overlay_->update();
}

void KeyframeGraph::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return QWidget::mouseMoveEvent(event);
    editing_.dragged(*pressedAt_, event->position(), plot());
    overlay_->update();
}

void KeyframeGraph::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressedAt_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    pressedAt_.reset();
    editing_.ended();
    overlay_->update();
}

void KeyframeGraph::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    editing_.key(event->position(), plot());
    // The second press is a drag of its own too.
    pressedAt_ = event->position();
    editing_.dragged(*pressedAt_, *pressedAt_, plot());
}

}  // namespace nimbalo
