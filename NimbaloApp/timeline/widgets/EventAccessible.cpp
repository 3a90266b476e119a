#include "NimbaloApp/timeline/widgets/EventAccessible.h"

#include <QAccessibleWidget>
#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/timeline/widgets/EventTrack.h"

namespace nimbalo {

namespace {

class EventItemAccessible;

// The row: its children are asked for by index and made then.
class EventTrackAccessible final : public QAccessibleWidget {
public:
    explicit EventTrackAccessible(EventTrack* track) : QAccessibleWidget(track, QAccessible::Grouping) {}
    ~EventTrackAccessible() override { forget(); }

    EventTrack* track() const { return static_cast<EventTrack*>(widget()); }
    int childCount() const override { return int(track()->accessibleItems().size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Events");
        return QAccessibleWidget::text(t);
    }

private:
    mutable std::vector<QAccessible::Id> made_;
    void forget() const {
        for (auto id : made_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        made_.clear();
    }
};

// One bar, lane row or diamond: made by its row (or, for a lane's
// diamonds, by its lane row) and read from the track when asked.
class EventItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    EventItemAccessible(const EventTrackAccessible* row, int index, const EventItemAccessible* lane = nullptr)
        : row_(row), lane_(lane), index_(index) {}
    ~EventItemAccessible() override {
        for (auto id : made_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return row_->isValid() && item().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return row_->window(); }
    QAccessibleInterface* parent() const override {
        if (lane_) return const_cast<EventItemAccessible*>(lane_);
        return const_cast<EventTrackAccessible*>(row_);
    }
    // A lane row holds its diamonds.
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (made_.size() <= size_t(index))
            made_.push_back(QAccessible::registerAccessibleInterface(
                new EventItemAccessible(row_, int(made_.size()), this)));
        return QAccessible::accessibleInterface(made_[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < made_.size(); ++i)
            if (QAccessible::accessibleInterface(made_[i]) == child) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPointF local = row_->track()->mapFromGlobal(QPoint(x, y));
        const auto items = children();
        for (size_t i = items.size(); i-- > 0;)
            if (items[i].rect.contains(local)) return child(int(i));
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const auto i = item();
        if (!i) return {};
        if (t == QAccessible::Name) return i->name;
        if (t == QAccessible::Help || t == QAccessible::Description) return i->help;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const auto i = item();
        if (!i) return {};
        const QPoint origin = row_->track()->mapToGlobal(QPoint(0, 0));
        return i->rect.toAlignedRect().translated(origin);
    }
    QAccessible::Role role() const override {
        const auto i = item();
        return i && i->kind == EventTrack::AccessibleItem::lane ? QAccessible::Grouping : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto i = item();
        s.selectable = i && i->kind != EventTrack::AccessibleItem::lane;
        s.selected = i && i->selected;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        const auto i = item();
        if (!i) return {};
        QStringList names = row_->track()->accessibleActions(*i);
        names.replaceInStrings(QStringLiteral("Press"), pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        const auto i = item();
        if (!i) return;
        row_->track()->accessibleAction(*i, name == pressAction() ? QStringLiteral("Press") : name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    std::optional<EventTrack::AccessibleItem> item() const {
        const auto items = lane_ ? lane_->children() : row_->track()->accessibleItems();
        if (index_ < 0 || size_t(index_) >= items.size()) return std::nullopt;
        return items[size_t(index_)];
    }

private:
    const EventTrackAccessible* row_;
    const EventItemAccessible* lane_;
    int index_;
    mutable std::vector<QAccessible::Id> made_;

    std::vector<EventTrack::AccessibleItem> children() const {
        if (lane_) return {};
        const auto i = item();
        return i ? row_->track()->accessibleChildren(*i) : std::vector<EventTrack::AccessibleItem>{};
    }
};

QAccessibleInterface* EventTrackAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    while (made_.size() <= size_t(index)) {
        auto* item = new EventItemAccessible(this, int(made_.size()));
        made_.push_back(QAccessible::registerAccessibleInterface(item));
    }
    return QAccessible::accessibleInterface(made_[size_t(index)]);
}

int EventTrackAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (size_t i = 0; i < made_.size(); ++i)
        if (QAccessible::accessibleInterface(made_[i]) == child) return int(i);
    return -1;
}

QAccessibleInterface* EventTrackAccessible::childAt(int x, int y) const {
    const QPointF local = track()->mapFromGlobal(QPoint(x, y));
    const auto items = track()->accessibleItems();
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].rect.contains(local)) return child(int(i));
    return nullptr;
}

QAccessibleInterface* eventAccessibleFactory(const QString&, QObject* object) {
    if (auto* track = dynamic_cast<EventTrack*>(object)) return new EventTrackAccessible(track);
    return nullptr;
}

}  // namespace

void useEventAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(eventAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace nimbalo
