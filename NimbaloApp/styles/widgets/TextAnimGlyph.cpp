#include "NimbaloApp/styles/widgets/TextAnimGlyph.h"

#include <QPainter>
#include <QTransform>
#include <QVariantAnimation>

#include "NimbaloApp/model/ReduceMotion.h"
#include "NimbaloApp/styles/AnimGlyphSpec.h"

namespace nimbalo {

TextAnimGlyph::TextAnimGlyph(ostrel::TextAnim anim, QWidget* parent)
    : QWidget(parent), anim_(anim), loop_(new QVariantAnimation(this)) {
    // The animation framework drives the frames; the glyph turns time into progress.
    loop_->setStartValue(0.0);
    loop_->setEndValue(AnimGlyph::loopSeconds);
    loop_->setDuration(int(AnimGlyph::loopSeconds * 1000));
    loop_->setLoopCount(-1);
    connect(loop_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextAnimGlyph::setAnim(ostrel::TextAnim anim) {
    anim_ = anim;
    update();
}

void TextAnimGlyph::setPlaying(bool playing) {
    if (playing == playing_) return;
    playing_ = playing;
    restart();
}

void TextAnimGlyph::setReduceMotion(bool reduce) {
    reduceMotion_ = reduce;
    restart();
}

void TextAnimGlyph::followReduceMotion(ReduceMotion* source) {
    reduceWatch_.reset();
    if (!source) {
        setReduceMotion(false);
        return;
    }
    setReduceMotion(source->enabled());
    reduceWatch_ = source->watch([this, source] { setReduceMotion(source->enabled()); });
}

void TextAnimGlyph::restart() {
    loop_->stop();
    if (playing_ && !reduceMotion_) loop_->start();
    update();
}

double TextAnimGlyph::progress() const {
    if (loop_->state() != QAbstractAnimation::Running) return 1;
    return AnimGlyph::progress(loop_->currentValue().toDouble());
}

void TextAnimGlyph::paintEvent(QPaintEvent*) {
    const AnimGlyphSpec spec = AnimGlyphSpec::of(anim_);
    const auto pieces = AnimGlyph::pieces(spec, progress());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = this->font();
    font.setPixelSize(int(AnimGlyph::fontSize(spec.unit)));
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const bool column = AnimGlyph::stacked(spec.unit);
    const double gap = AnimGlyph::spacing(spec.unit);

    // Rest places: a row on the centre line or a centred column.
    std::vector<QRectF> boxes;
    double total = 0;
    for (const auto& piece : pieces) {
        const QString text = QString::fromStdString(piece.text);
        boxes.emplace_back(0, 0, fm.horizontalAdvance(text), fm.height());
        total += column ? fm.height() : boxes.back().width();
    }
    total += gap * double(pieces.size() - 1);
    double along = (column ? height() : width()) / 2.0 - total / 2;
    for (size_t i = 0; i < pieces.size(); ++i) {
        QRectF& b = boxes[i];
        if (column) b.moveTo(width() / 2.0 - b.width() / 2, along);
        else b.moveTo(along, height() / 2.0 - b.height() / 2);
        along += (column ? b.height() : b.width()) + gap;
    }

    const QColor ink = palette().color(QPalette::WindowText);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const GlyphPiece& g = pieces[i];
        if (g.opacity <= 0) continue;
        const QPointF centre = boxes[i].center();
        QTransform t;
        t.translate(centre.x() + g.x, centre.y() + g.y);
        t.rotate(g.rotate);
        // A flip about the horizontal axis squashes the height by its cosine.
        t.scale(g.scaleX, g.scaleY * std::cos(g.flip * M_PI / 180));
        t.translate(-centre.x(), -centre.y());
        p.save();
        p.setTransform(t);
        QColor c = ink;
        // Blur has no cheap painter form: it fades the piece a little instead.
        c.setAlphaF(float(std::clamp(g.opacity / (1 + 0.15 * g.blur), 0.0, 1.0)));
        p.setPen(c);
        p.drawText(boxes[i], Qt::AlignCenter, QString::fromStdString(g.text));
        p.restore();
    }
}

}  // namespace nimbalo
