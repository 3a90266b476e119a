#include "NimbaloApp/timeline/widgets/TimelineHeader.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/HeaderLayout.h"
#include "NimbaloApp/timeline/widgets/AddTools.h"
#include "NimbaloApp/timeline/widgets/ClipTools.h"
#include "NimbaloApp/timeline/widgets/SelectionTools.h"
#include "NimbaloApp/timeline/widgets/Transport.h"
#include "NimbaloApp/timeline/widgets/ZoomControls.h"

namespace nimbalo {

// ---- FittingGroup

FittingGroup::FittingGroup(std::vector<QWidget*> variants, QWidget* parent)
    : QWidget(parent), variants_(std::move(variants)) {
    for (auto* v : variants_) {
        v->setParent(this);
        v->hide();
    }
    if (!variants_.empty()) variants_.front()->show();
}

std::vector<double> FittingGroup::widths() const {
    std::vector<double> out;
    for (auto* v : variants_) out.push_back(std::max(0, v->sizeHint().width()));  // an empty variant: 0
    return out;
}

void FittingGroup::choose(int i) {
    if (variants_.empty()) return;
    i = std::clamp(i, 0, int(variants_.size()) - 1);
    if (i == chosen_ && variants_[size_t(i)]->isVisibleTo(this)) return;
    chosen_ = i;
    for (size_t k = 0; k < variants_.size(); ++k) variants_[k]->setVisible(int(k) == i);
}

QSize FittingGroup::sizeHint() const { return variants_.empty() ? QSize() : variants_.front()->sizeHint(); }

void FittingGroup::resizeEvent(QResizeEvent*) {
    auto* v = variants_[size_t(chosen_)];
    const QSize s = v->sizeHint();
    v->setGeometry(0, (height() - s.height()) / 2, std::min(s.width(), width()), s.height());
}

// ---- HeaderRowLayout

HeaderRowLayout::~HeaderRowLayout() {
    for (auto* item : items_) delete item;
}

QLayoutItem* HeaderRowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)] : nullptr;
}

QLayoutItem* HeaderRowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
}

QSize HeaderRowLayout::sizeHint() const {
    int w = 0, h = 0;
    for (auto* item : items_) {
        w += item->sizeHint().width();
        h = std::max(h, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h};
}

void HeaderRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (items_.size() != 3) return;
    const QRect r = rect.marginsRemoved(contentsMargins());
    auto* left = dynamic_cast<FittingGroup*>(items_[0]->widget());
    auto* centre = dynamic_cast<Transport*>(items_[1]->widget());
    auto* right = dynamic_cast<FittingGroup*>(items_[2]->widget());
    const auto widths = [](QLayoutItem* item, auto* group) {
        return group ? group->widths() : std::vector<double>{double(item->sizeHint().width())};
    };
    const HeaderGroups groups{widths(items_[0], left), widths(items_[1], centre), widths(items_[2], right)};
    const HeaderPlaces places = placeHeader(r.width(), groups);
    if (left) left->choose(places.left.variant);
    if (centre) centre->choose(places.centre.variant);
    if (right) right->choose(places.right.variant);
    auto place = [&](QLayoutItem* item, const HeaderGroupPlace& at, int height) {
        item->setGeometry(QRect(r.left() + int(std::lround(at.x)), r.top() + (r.height() - height) / 2,
                                int(std::ceil(at.width)), height));
    };
    place(items_[0], places.left, r.height());
    place(items_[2], places.right, r.height());
    place(items_[1], places.centre, items_[1]->sizeHint().height());
}

// ---- TimelineHeader

namespace {

QWidget* leftTools(Features& f, AxisPreview& preview, const std::shared_ptr<const MenuInputs>& menus, bool named,
                   std::vector<std::function<void()>>& refreshers) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* add = new AddTools(f, menus, named, box);
    add->setObjectName("addTools");
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(16);
    auto* clips = new ClipTools(f, preview, box);
    auto* selection = new SelectionTools(f, box);
    row->addWidget(add);
    row->addWidget(divider);
    row->addWidget(clips);
    row->addWidget(selection);
    box->setFixedHeight(34);
    refreshers.push_back([add, clips, selection, box] {
        add->refresh();
        clips->refresh();
        selection->refresh();
        box->adjustSize();
    });
    return box;
}

}  // namespace

TimelineHeader::TimelineHeader(Features& f, AxisPreview& preview, std::shared_ptr<const MenuInputs> menus,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName("timelineHeader");
    setAccessibleName("Timeline header");
    if (!menus) {
        auto own = std::make_shared<MenuInputs>();
        own->featuresOf = [&f](const AppModel&) { return &f; };
        menus = own;
    }
    auto refreshers = std::make_shared<std::vector<std::function<void()>>>();
    left_ = new FittingGroup({leftTools(f, preview, menus, true, *refreshers), leftTools(f, preview, menus, false, *refreshers)},
                             this);
    transport_ = new Transport(f, preview, this);
    transport_->setFixedHeight(34);
    std::vector<QWidget*> zooms;
    for (int level = 0; level < 4; ++level) {
        auto* z = new ZoomControls(f, preview, level);
        z->setFixedHeight(34);
        zooms.push_back(z);
        refreshers->push_back([z] { z->refresh(); });
    }
    zooms.push_back(new QWidget);  // none: the narrowest header has no room for zoom
    right_ = new FittingGroup(zooms, this);
    auto* layout = new HeaderRowLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->addWidget(left_);
    layout->addWidget(transport_);
    layout->addWidget(right_);
    auto& m = f.model;
    const AxisPreview::Watch modelWatch = watchValues({
        m.bindableFootage(), m.bindableSelection(), m.bindableCards(), m.bindableLockedLanes(),
        m.window().bindableSnapping(), m.window().bindableEffectsFollowClips(), m.window().bindableTimelineTool(),
        m.window().bindableTimelineZoom(),
    });
    const AxisPreview* axis = &preview;
    const AxisPreview::Watch axisWatch = [axis](std::function<void()> changed) { return axis->watch(changed); };
    refreshers->push_back([this] { transport_->refresh(); });
    following_ = followNextTurn(this, watchAll({modelWatch, axisWatch}), [layout, refreshers] {
        for (auto& r : *refreshers) r();
        layout->invalidate();
    });
    refresh_ = [refreshers] {
        for (auto& r : *refreshers) r();
    };
}

void TimelineHeader::refresh() {
    if (refresh_) refresh_();
    layout()->invalidate();
    layout()->activate();
}

void TimelineHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor c = palette().color(QPalette::WindowText);
    c.setAlphaF(0.15f);
    p.fillRect(QRectF(0, height() - 1, width(), 1), c);
}

}  // namespace nimbalo
