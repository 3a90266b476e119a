#include "NimbaloApp/shell/widgets/LivePreviewBadge.h"

#include <QPainter>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/FloatingGlass.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ReduceMotion.h"

namespace nimbalo {

namespace {

constexpr int kBadgePadX = 10;
constexpr int kBadgePadY = 6;
constexpr int kBadgeDot = 7;
constexpr int kBadgeSpacing = 6;
constexpr int kBadgeFadeMs = 200;
const char* const kBadgeLead = "Previewing ";
const char* const kBadgeTail = " \u00b7 click to apply";

QFont badgeFont(QFont font, bool bold = false) {
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

}  // namespace

LivePreviewBadge::LivePreviewBadge(Features& window, ReduceMotion* reduceMotion, QWidget* parent)
    : QWidget(parent), window_(window), reduceMotion_(reduceMotion) {
    setObjectName("LivePreviewBadge");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fade_.setDuration(kBadgeFadeMs);
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        opacity_ = v.toDouble();
        update();
    });
    connect(&fade_, &QVariantAnimation::finished, this, [this] {
        if (!name_) hide();
    });
    watches_.on(window.hover.bindableLivePreviewName(), [this] { refresh(); });
    refresh();
}

QString LivePreviewBadge::text() const {
    return name_ ? QString::fromUtf8(kBadgeLead) + QString::fromStdString(*name_) + QString::fromUtf8(kBadgeTail) : QString();
}

QSize LivePreviewBadge::sizeHint() const {
    const QFontMetrics plain(badgeFont(font()));
    const QFontMetrics bold(badgeFont(font(), true));
    const QString name = QString::fromStdString(shown_);
    const int w = kBadgePadX + kBadgeDot + kBadgeSpacing + plain.horizontalAdvance(QString::fromUtf8(kBadgeLead)) +
                  bold.horizontalAdvance(name) + plain.horizontalAdvance(QString::fromUtf8(kBadgeTail)) + kBadgePadX;
    return QSize(w, plain.height() + 2 * kBadgePadY);
}

void LivePreviewBadge::refresh() {
    const auto name = window_.hover.livePreviewName();
    const bool wasShown = name_.has_value();
    name_ = name;
    if (name) shown_ = *name;
    const bool animate = !(reduceMotion_ && reduceMotion_->enabled());
    fade_.stop();
    if (name) {
        resize(sizeHint());
        show();
        raise();
        if (animate && !wasShown) {
            fade_.setStartValue(0.0);
            fade_.setEndValue(1.0);
            fade_.start();
        } else {
            opacity_ = 1;
        }
    } else if (wasShown) {
        if (animate) {
            fade_.setStartValue(opacity_);
            fade_.setEndValue(0.0);
            fade_.start();
        } else {
            hide();
        }
    } else {
        hide();
    }
    update();
}

void LivePreviewBadge::paintEvent(QPaintEvent*) {
    if (!name_ && !fading()) return;
    QPainter p(this);
    p.setOpacity(opacity_);
    FloatingGlass::paintCapsule(p, rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 159, 10));  // the system orange
    p.drawEllipse(QRectF(kBadgePadX, height() / 2.0 - kBadgeDot / 2.0, kBadgeDot, kBadgeDot));

    const QFont plain = badgeFont(font());
    const QFont bold = badgeFont(font(), true);
    const QFontMetrics metrics(plain);
    const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    int x = kBadgePadX + kBadgeDot + kBadgeSpacing;
    auto run = [&](const QString& s, const QFont& f, const QColor& c) {
        p.setFont(f);
        p.setPen(c);
        p.drawText(x, baseline, s);
        x += QFontMetrics(f).horizontalAdvance(s);
    };
    run(QString::fromUtf8(kBadgeLead), plain, FloatingGlass::secondaryText());
    run(QString::fromStdString(shown_), bold, FloatingGlass::text());
    run(QString::fromUtf8(kBadgeTail), plain, FloatingGlass::secondaryText());
}

}  // namespace nimbalo
