#include "NimbaloApp/timeline/widgets/TimelineHeader.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>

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

int FittingGroup::indexFor(double offered) const {
    for (size_t i = 0; i < variants_.size(); ++i)
        if (variants_[i]->sizeHint().width() <= offered) return int(i);
    return int(variants_.size()) - 1;
}

double FittingGroup::widthFor(double offered) const {
    return variants_.empty() ? 0 : variants_[size_t(indexFor(offered))]->sizeHint().width();
}

void FittingGroup::choose(double offered) {
    const int i = indexFor(offered);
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
    auto* right = dynamic_cast<FittingGroup*>(items_[2]->widget());
    const QSize c = items_[1]->sizeHint();
    HeaderGroups groups;
    groups.centreWidth = c.width();
    groups.rightIdeal = right ? right->widthFor(1e9) : items_[2]->sizeHint().width();
    groups.leftFor = [&](double offered) { return left ? left->widthFor(offered) : items_[0]->sizeHint().width(); };
    groups.rightFor = [&](double offered) { return right ? right->widthFor(offered) : items_[2]->sizeHint().width(); };
    const HeaderPlaces places = placeHeader(r.width(), groups);
    auto place = [&](QLayoutItem* item, FittingGroup* group, const HeaderGroupPlace& at, double width) {
        if (group) group->choose(at.width);
        item->setGeometry(QRect(r.left() + int(std::lround(at.x)), r.top(), int(std::ceil(width)), r.height()));
    };
    place(items_[0], left, places.left, std::max(places.left.width, places.leftWidth));
    place(items_[2], right, places.right, groups.rightFor(places.right.width));
    items_[1]->setGeometry(QRect(r.left() + int(std::lround(places.centre.x)), r.top() + (r.height() - c.height()) / 2,
                                 c.width(), c.height()));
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
    for (int level = 0; level < 3; ++level) {
        auto* z = new ZoomControls(f, preview, level);
        z->setFixedHeight(34);
        zooms.push_back(z);
        refreshers->push_back([z] { z->refresh(); });
    }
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
