#include "NimbaloApp/shell/widgets/WelcomeRows.h"

#include <QDateTime>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <cmath>
#include <utility>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/shell/WelcomeRecents.h"
#include "NimbaloApp/views/ZeroTouchRun.h"

namespace nimbalo {

namespace WelcomeLook {

QColor label() { return QColor::fromRgbF(1, 1, 1, 0.85f); }
QColor secondary() { return QColor::fromRgbF(1, 1, 1, 0.55f); }
QColor tertiary() { return QColor::fromRgbF(1, 1, 1, 0.25f); }
QColor orange() { return QColor(255, 159, 10); }

QFont font(double pixels, int weight) {
    QFont f;
    f.setPixelSize(int(std::lround(pixels)));
    if (std::fabs(pixels - std::round(pixels)) > 0.01) f.setPointSizeF(pixels * 0.75);
    f.setWeight(QFont::Weight(weight));
    return f;
}

namespace {
QFont betaFont() {
    QFont f = font(9, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    f.setCapitalization(QFont::AllUppercase);
    return f;
}
}  // namespace

QSizeF betaTagSize() {
    const QFontMetricsF m(betaFont());
    return {m.horizontalAdvance("Beta") + 10, m.height() + 3};
}

QRectF paintBetaTag(QPainter& p, QPointF at, qreal height) {
    const QSizeF size = betaTagSize();
    const QRectF box(at.x(), at.y() + (height - size.height()) / 2, size.width(), size.height());
    p.save();
    QColor edge = secondary();
    edge.setAlphaF(edge.alphaF() * 0.6f);
    p.setPen(QPen(edge, 0.8));
    p.setBrush(Qt::NoBrush);
    const QRectF inside = box.adjusted(0.4, 0.4, -0.4, -0.4);
    p.drawRoundedRect(inside, inside.height() / 2, inside.height() / 2);
    p.setFont(betaFont());
    p.setPen(secondary());
    p.drawText(box, Qt::AlignCenter, "Beta");
    p.restore();
    return box;
}

}  // namespace WelcomeLook

namespace {

constexpr int kRowSideMargin = 12, kRowTopMargin = 9, kIconBox = 30, kRowGap = 12;
constexpr int kRecentSide = 8, kRecentTop = 6, kThumbW = 60, kThumbH = 38;

QString rowText(const std::string& s) { return QString::fromStdString(s); }

QStringList wrapRowLines(const QString& text, const QFont& font, qreal width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // The last line allowed takes the rest, cut at its end.
            const QString rest = text.mid(line.textStart());
            lines << QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (lines.isEmpty()) lines << QString();
    return lines;
}

void paintRowSpinner(QPainter& p, QPointF centre, qreal radius, int step, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        const qreal angle = (i + step) * M_PI / 4;
        QColor c = colour;
        c.setAlphaF(colour.alphaF() * (0.2f + 0.8f * float(i) / 7.0f));
        p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
        const QPointF dir(std::cos(angle), std::sin(angle));
        p.drawLine(centre + dir * radius * 0.45, centre + dir * radius);
    }
    p.restore();
}

}  // namespace

// ---- WelcomeRow

WelcomeRow::WelcomeRow(Values values, QWidget* parent) : QAbstractButton(parent), values_(std::move(values)) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setText(rowText(values_.title));
    spin_.setInterval(90);
    connect(&spin_, &QTimer::timeout, this, [this] {
        spinStep_ = (spinStep_ + 1) % 8;
        update();
    });
    followBusy();
}

void WelcomeRow::setValues(Values values) {
    const bool taller = values.detail != values_.detail;
    values_ = std::move(values);
    setText(rowText(values_.title));
    followBusy();
    if (taller) updateGeometry();
    update();
}

void WelcomeRow::followBusy() {
    if (values_.busy && !spin_.isActive()) spin_.start();
    if (!values_.busy) spin_.stop();
}

int WelcomeRow::detailWidth(int width) const {
    int used = kRowSideMargin * 2 + kIconBox + kRowGap + 4;
    if (values_.shortcut) used += QFontMetrics(WelcomeLook::font(12)).horizontalAdvance(rowText(*values_.shortcut));
    return std::max(40, width - used);
}

QStringList WelcomeRow::detailLines(int width) const {
    return wrapRowLines(rowText(values_.detail), WelcomeLook::font(12), detailWidth(width), 2);
}

int WelcomeRow::heightForWidth(int width) const {
    const QFontMetrics title(WelcomeLook::font(14, QFont::DemiBold));
    const QFontMetrics detail(WelcomeLook::font(12));
    const int text = title.height() + 1 + int(detailLines(width).size()) * detail.lineSpacing();
    return kRowTopMargin * 2 + std::max(kIconBox, text);
}

QSize WelcomeRow::sizeHint() const { return {370, heightForWidth(370)}; }
QSize WelcomeRow::minimumSizeHint() const { return {200, heightForWidth(370)}; }

QColor WelcomeRow::detailColour() const {
    if (values_.warning) return WelcomeLook::orange();
    if (values_.prominent && isEnabled()) return QColor::fromRgbF(0.72f, 0.73f, 0.91f);
    return WelcomeLook::secondary();
}

qreal WelcomeRow::drawnOpacity() const { return isEnabled() || values_.busy ? 1.0 : 0.55; }

void WelcomeRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(drawnOpacity());
    const QRectF all = QRectF(rect());
    const QRectF inside = all.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, hovering_ && isEnabled() ? 0.11f : 0.07f));
    p.drawRoundedRect(all, 11, 11);
    if (values_.prominent && isEnabled()) {
        p.setPen(QPen(QColor::fromRgbF(0.33f, 0.35f, 0.9f), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inside, 10.5, 10.5);
    }

    const QFont titleFont = WelcomeLook::font(14, QFont::DemiBold);
    const QFont detailFont = WelcomeLook::font(12);
    const QFontMetrics tm(titleFont), dm(detailFont);
    const QStringList lines = detailLines(width());
    const int textHeight = tm.height() + 1 + int(lines.size()) * dm.lineSpacing();
    const int contentHeight = std::max(kIconBox, textHeight);
    const int top = (height() - contentHeight) / 2;

    // The icon box.
    const QRectF icon(kRowSideMargin, (height() - kIconBox) / 2.0, kIconBox, kIconBox);
    if (values_.prominent) {
        p.setPen(Qt::NoPen);
        p.setBrush(WelcomeLook::orange());
        p.drawRoundedRect(icon, 8, 8);
    }
    if (values_.busy) {
        paintRowSpinner(p, icon.center(), 8, spinStep_, values_.prominent ? QColor(0, 0, 0, 200) : WelcomeLook::secondary());
    } else if (values_.prominent) {
        const qreal s = 15;
        Icons::paint(p, QRectF(icon.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), values_.symbol,
                     QColor::fromRgbF(0, 0, 0, 0.85f));
    } else {
        const qreal s = 19;
        Icons::paint(p, QRectF(icon.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), values_.symbol,
                     WelcomeLook::secondary());
    }

    // Title, tag and detail.
    const int textLeft = kRowSideMargin + kIconBox + kRowGap;
    const int textTop = top + (contentHeight - textHeight) / 2;
    p.setFont(titleFont);
    p.setPen(WelcomeLook::label());
    const int titleWidth = tm.horizontalAdvance(rowText(values_.title));
    p.drawText(QRect(textLeft, textTop, titleWidth + 2, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               rowText(values_.title));
    betaRect_ = values_.beta ? WelcomeLook::paintBetaTag(p, QPointF(textLeft + titleWidth + 6, textTop), tm.height())
                             : QRectF();
    p.setFont(detailFont);
    p.setPen(detailColour());
    int y = textTop + tm.height() + 1;
    for (const QString& line : lines) {
        p.drawText(QRect(textLeft, y, detailWidth(width()) + 2, dm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                   line);
        y += dm.lineSpacing();
    }

    if (values_.shortcut) {
        p.setPen(WelcomeLook::tertiary());
        p.drawText(QRect(0, 0, width() - kRowSideMargin, height()), Qt::AlignRight | Qt::AlignVCenter,
                   rowText(*values_.shortcut));
    }
}

void WelcomeRow::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WelcomeRow::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool WelcomeRow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && values_.beta) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (betaRect_.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), WelcomeLook::betaTip, this);
            return true;
        }
    }
    return QAbstractButton::event(event);
}

void WelcomeRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QAbstractButton::changeEvent(event);
}

// ---- WelcomeRecentRow

WelcomeRecentRow::WelcomeRecentRow(std::filesystem::path url, std::string home, std::function<double()> now,
                                   const RecentThumbs& thumbs, QWidget* parent)
    : QAbstractButton(parent), url_(std::move(url)), home_(std::move(home)), now_(std::move(now)) {
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QString::fromStdString(url_.string()));
    setText(QString::fromStdString(shortName()));
    if (thumbs && WelcomeRecents::placeholderSymbol(url_) == "film") {  // movies and pictures; projects keep their cube
        thumbs(url_, [self = QPointer<WelcomeRecentRow>(this)](QImage picture) {
            if (!self || picture.isNull()) return;
            self->thumb_ = std::move(picture);
            self->update();
        });
    }
}

std::string WelcomeRecentRow::shortName() const { return WelcomeRecents::shortName(url_); }

std::string WelcomeRecentRow::detail() const {
    const double now = now_ ? now_() : double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    return WelcomeRecents::detail(url_, home_, now, WelcomeRecents::modificationTime(url_));
}

std::string WelcomeRecentRow::symbol() const { return WelcomeRecents::placeholderSymbol(url_); }

QSize WelcomeRecentRow::sizeHint() const {
    const QFontMetrics name(WelcomeLook::font(13, QFont::DemiBold)), detail(WelcomeLook::font(11.5));
    return {260, kRecentTop * 2 + std::max(kThumbH, name.height() + 2 + detail.height())};
}

void WelcomeRecentRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovering_) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(1, 1, 1, 0.09f));
        p.drawRoundedRect(QRectF(rect()), 9, 9);
    }
    const QRectF box(kRecentSide, (height() - kThumbH) / 2.0, kThumbW, kThumbH);
    QPainterPath clip;
    clip.addRoundedRect(box, 6, 6);
    p.save();
    p.setClipPath(clip);
    p.fillRect(box, QColor::fromRgbF(0, 0, 0, 0.3f));
    if (!thumb_.isNull()) {
        const QSizeF scaled = QSizeF(thumb_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), thumb_);
    } else {
        const qreal s = 18;
        Icons::paint(p, QRectF(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), symbol(), WelcomeLook::secondary());
    }
    p.restore();
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.09f), 0.75));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.375, 0.375, -0.375, -0.375), 5.6, 5.6);

    const QFont nameFont = WelcomeLook::font(13, QFont::DemiBold);
    const QFont detailFont = WelcomeLook::font(11.5);
    const QFontMetrics nm(nameFont), dm(detailFont);
    const int left = kRecentSide + kThumbW + 12;
    const int textWidth = std::max(10, width() - left - kRecentSide);
    const int top = (height() - (nm.height() + 2 + dm.height())) / 2;
    p.setFont(nameFont);
    p.setPen(WelcomeLook::label());
    p.drawText(QRect(left, top, textWidth, nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nm.elidedText(QString::fromStdString(shortName()), Qt::ElideMiddle, textWidth));
    p.setFont(detailFont);
    p.setPen(WelcomeLook::secondary());
    p.drawText(QRect(left, top + nm.height() + 2, textWidth, dm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(WelcomeRecents::fittedDetail(detail(), textWidth, [&dm](const std::string& t) {
                   return double(dm.horizontalAdvance(QString::fromStdString(t)));
               })));
}

void WelcomeRecentRow::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WelcomeRecentRow::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// ---- the app-choice menu

QToolButton* makeSpottedMenu(ZeroTouchRun& run, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFont(WelcomeLook::font(12));
    button->setToolTip("Several Simulators have an app open: choose the one to make videos of");
    button->setMenu(new QMenu(button));
    updateSpottedMenu(button, run);
    return button;
}

void updateSpottedMenu(QToolButton* button, ZeroTouchRun& run) {
    const auto spotted = run.spotted();
    button->setText(QString::fromStdString(spotted ? spottedTitle(*spotted) : std::string("Choose which app…")));
    QMenu* menu = button->menu();
    menu->clear();
    for (const SpottedApp& choice : run.choices()) {
        QAction* item = menu->addAction(QString::fromStdString(spottedTitle(choice)));
        item->setData(QString::fromStdString(choice.device.id));
        QObject::connect(item, &QAction::triggered, button,
                         [&run, id = choice.device.id] { run.setChosenDevice(id); });
    }
    button->setEnabled(!run.busy());
    button->adjustSize();
}

}  // namespace nimbalo
