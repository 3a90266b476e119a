#include "NimbaloApp/keyframes/widgets/ChannelChips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "NimbaloApp/keyframes/EditorPlace.h"
#include "NimbaloApp/keyframes/FlowRow.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

FlowRowLayout::FlowRowLayout(QWidget* parent, double spacing) : QLayout(parent), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowRowLayout::~FlowRowLayout() {
    for (auto* item : items_) delete item;
}

void FlowRowLayout::addItem(QLayoutItem* item) { items_.push_back(item); }

QLayoutItem* FlowRowLayout::itemAt(int index) const {
    return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)] : nullptr;
}

QLayoutItem* FlowRowLayout::takeAt(int index) {
    if (index < 0 || size_t(index) >= items_.size()) return nullptr;
    QLayoutItem* item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
}

std::vector<QSizeF> FlowRowLayout::sizes() const {
    std::vector<QSizeF> out;
    for (auto* item : items_) out.push_back(QSizeF(item->sizeHint()));
    return out;
}

QSize FlowRowLayout::sizeHint() const { return FlowRow::size(sizes(), std::nullopt, spacing_).toSize(); }

QSize FlowRowLayout::minimumSize() const {
    double widest = 0;
    double tallest = 0;
    for (const auto& s : sizes()) widest = std::max(widest, s.width()), tallest = std::max(tallest, s.height());
    return QSize(int(std::ceil(widest)), int(std::ceil(tallest)));
}

int FlowRowLayout::heightForWidth(int width) const {
    return int(std::ceil(FlowRow::size(sizes(), double(width), spacing_).height()));
}

void FlowRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const auto s = sizes();
    for (const auto& line : FlowRow::arrange(s, rect.width(), spacing_))
        for (const auto& [index, x] : line.items)
            items_[index]->setGeometry(QRect(QPoint(rect.x() + int(std::lround(x)), rect.y() + int(std::lround(line.y))),
                                             s[index].toSize()));
}

ChannelChip::ChannelChip(const ChannelSpec& spec, QWidget* parent) : QAbstractButton(parent), spec_(spec) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(KitLook::font(this, 10, QFont::Medium, KitLook::FontUnit::pixels));
    setAccessibleName(QString::fromStdString(spec_.title + " curve"));
}

void ChannelChip::setState(bool animated, bool hidden) {
    animated_ = animated;
    hidden_ = hidden;
    setEnabled(animated);
    setToolTip(QString::fromStdString(KeyframeTexts::chipTip(spec_, animated, hidden)));
    setAccessibleDescription(QString::fromStdString(KeyframeTexts::chipAccessibleValue(animated, hidden)));
    update();
}

QSize ChannelChip::sizeHint() const {
    const QFontMetricsF m(font());
    return QSize(int(std::ceil(7 + 6 + 4 + m.horizontalAdvance(QString::fromStdString(spec_.title)) + 7)),
                 int(std::ceil(m.height() + 6)));
}

void ChannelChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool shown = shownInGraph();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(KitLook::faded(KitLook::primary(this), shown ? 0.1 : 0.04));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    QColor dot = KitLook::rgb(spec_.color());
    dot.setAlphaF(shown ? 1.0f : 0.3f);
    p.setBrush(dot);
    p.drawEllipse(QRectF(7, r.center().y() - 3, 6, 6));
    const QColor text =
        shown ? KitLook::primary(this) : KitLook::faded(KitLook::secondary(this), animated_ ? 1.0 : 0.6);
    p.setPen(text);
    p.setFont(font());
    p.drawText(QRectF(17, 0, width() - 17, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromStdString(spec_.title));
    if (hasFocus()) {
        p.setPen(QPen(KitLook::faded(KitLook::accent(this), 0.8), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
}

ChannelChips::ChannelChips(std::vector<ChannelSpec> specs, Binding<Hidden> hidden, std::function<void()> changed,
                           QWidget* parent)
    : QWidget(parent), specs_(std::move(specs)), hidden_(std::move(hidden)) {
    auto* flow = new FlowRowLayout(this, 5);
    for (const auto& spec : specs_) {
        auto* chip = new ChannelChip(spec, this);
        flow->addWidget(chip);
        chips_.push_back(chip);
        const auto channel = spec.channel;
        connect(chip, &QAbstractButton::clicked, this, [this, channel, changed] {
            Hidden h = hidden_.get();
            if (h.count(channel))
                h.erase(channel);
            else
                h.insert(channel);
            hidden_.set(h);
            refresh(shot_);
            if (changed) changed();
        });
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChannelChips::refresh(const ostrel::CameraShot& shot) {
    shot_ = shot;
    const Hidden h = hidden_.get();
    for (size_t i = 0; i < chips_.size(); ++i)
        chips_[i]->setState(shot.isAnimated(specs_[i].channel), h.count(specs_[i].channel) > 0);
}

}  // namespace nimbalo
