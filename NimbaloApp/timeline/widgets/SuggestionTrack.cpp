#include "NimbaloApp/timeline/widgets/SuggestionTrack.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/timeline/SuggestionLayout.h"
#include "NimbaloApp/timeline/SuggestionWatch.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"

namespace nimbalo {

namespace {

constexpr double kPillLeadingPad = 7;
constexpr double kPillTrailingPad = 4;
constexpr double kPillSpacing = 4;
constexpr double kPillButton = 16;
constexpr double kPillSymbol = 10;

// A 16-point round button showing one glyph: the dismiss cross, or the
// add tick in white on the accent colour.
class SuggestionPillButton final : public QAbstractButton {
public:
    SuggestionPillButton(bool adds, QWidget* parent) : QAbstractButton(parent), adds_(adds) {
        setFixedSize(int(kPillButton), int(kPillButton));
        setCursor(Qt::ArrowCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0, 0, kPillButton, kPillButton);
        if (adds_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AxisLook::accent(palette()));
            painter.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            AxisLook::checkmark(painter, r.adjusted(4, 4, -4, -4), Qt::white);
        } else {
            AxisLook::xmark(painter, r.adjusted(4.5, 4.5, -4.5, -4.5), AxisLook::secondary(palette()));
        }
    }

private:
    bool adds_;
};

// One suggestion: the dashed pill with its symbol, label and buttons.
class SuggestionPill final : public QWidget {
public:
    SuggestionPill(Features& features, double t, bool aboutTaps, double introLength, QWidget* parent)
        : QWidget(parent), label_(QString::fromStdString(SuggestionLayout::pillLabel(aboutTaps))) {
        const QString help = QString::fromStdString(SuggestionLayout::pillHelp(aboutTaps, t, introLength));
        setToolTip(help);
        setAccessibleName(label_);
        setAccessibleDescription(help);
        dismiss_ = new SuggestionPillButton(false, this);
        dismiss_->setToolTip(QStringLiteral("Dismiss this suggestion"));
        dismiss_->setAccessibleName(QString::fromStdString(SuggestionLayout::dismissLabel(t, introLength)));
        add_ = new SuggestionPillButton(true, this);
        add_->setToolTip(QStringLiteral("Add this zoom"));
        add_->setAccessibleName(QString::fromStdString(SuggestionLayout::addLabel(t, introLength)));
        ZoomSuggestions& suggestions = features.suggestions;
        SelectionEdits& selection = features.selection;
        QObject::connect(dismiss_, &QAbstractButton::clicked, this,
                         [&suggestions, t] { suggestions.dismissSuggestion(t); });
        QObject::connect(add_, &QAbstractButton::clicked, this, [&selection, t] { selection.zoomToTap(t); });
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int y = int(std::round((height() - kPillButton) / 2));
        add_->move(int(width() - kPillTrailingPad - kPillButton), y);
        dismiss_->move(int(width() - kPillTrailingPad - 2 * kPillButton - kPillSpacing), y);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(AxisLook::tint(0.1));
        QPen dashes(AxisLook::tint(0.6), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dashes.setDashPattern({3, 3});
        painter.setPen(dashes);
        painter.drawRoundedRect(r, 5, 5);

        const QColor ink = AxisLook::secondary(palette());
        const double mid = height() / 2.0;
        AxisLook::sparkles(painter, QRectF(kPillLeadingPad, mid - kPillSymbol / 2, kPillSymbol, kPillSymbol), ink);
        QFont font = this->font();
        font.setPixelSize(12);
        font.setWeight(QFont::Medium);
        const QFontMetricsF metrics(font);
        const double left = kPillLeadingPad + kPillSymbol + kPillSpacing;
        const double room = dismiss_->x() - kPillSpacing - left;
        if (room <= 0) return;
        painter.setFont(font);
        painter.setPen(ink);
        const QString shown = metrics.elidedText(label_, Qt::ElideRight, room);
        painter.drawText(QPointF(left, mid - metrics.height() / 2 + metrics.ascent()), shown);
    }

private:
    QString label_;
    SuggestionPillButton* dismiss_ = nullptr;
    SuggestionPillButton* add_ = nullptr;
};

}  // namespace

SuggestionTrack::SuggestionTrack(Features& features, AxisPreview& preview, QWidget* parent)
    : QWidget(parent), features_(features), preview_(preview) {
    following_ = followNextTurn(this, suggestionsWatch(features_, preview_), [this] { refresh(); });
    setScale(scale_);
}

void SuggestionTrack::setScale(const TimelineScale& scale) {
    scale_ = scale;
    setFixedSize(int(std::ceil(scale_.surfaceWidth())), int(SuggestionLayout::kPillHeight));
    refresh();
}

std::vector<QWidget*> SuggestionTrack::pills() const {
    std::vector<QWidget*> out;
    for (QObject* child : children())
        if (auto* pill = dynamic_cast<SuggestionPill*>(child)) out.push_back(pill);
    return out;
}

void SuggestionTrack::refresh() {
    // Few pills: each change builds them anew, words and places included.
    times_ = features_.suggestions.zoomSuggestions();
    for (QWidget* pill : pills()) delete pill;
    const bool aboutTaps = features_.suggestions.aboutTaps();
    const double intro = preview_.times().cards.intro;
    const double origin = -scale_.x(scale_.lower);  // surface x of time 0
    for (double t : times_) {
        const auto place = SuggestionLayout::pill(scale_, t);
        auto* pill = new SuggestionPill(features_, t, aboutTaps, intro, this);
        pill->setGeometry(QRectF(origin + place.x, 0, place.width, SuggestionLayout::kPillHeight).toAlignedRect());
        pill->show();
    }
}

}  // namespace nimbalo
