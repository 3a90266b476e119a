#pragma once
// The choices the inspector's controls offer (segments, menu entries, colour
// chips, picture tiles) and the one rule they share: a choice is marked
// while its value equals the bound value, so none is marked when the value
// is not among them and equal values are marked together; choosing writes
// the choice's value, also when it is already the bound one.
#include <QColor>
#include <QPainter>
#include <QRectF>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/inspector/HoverReporter.h"
#include "NimbaloApp/kit/ChoiceBinding.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

// One choice of a segmented control: a short word, or a symbol turned by
// `turn` degrees; the title is always its tooltip and spoken name.
template <class T>
struct SegmentItem {
    T value{};
    std::string title;
    std::string symbol;  // none: the title is shown
    double turn = 0;
};

// One entry of a pop-up menu.
template <class T>
struct PickerItem {
    T value{};
    std::string title;
};

// One colour chip: its name is the tooltip and spoken name.
template <class T>
struct SwatchItem {
    T value{};
    std::string name;
    QColor color;
};

// A tile's picture: drawn into `area`, in `ink` when it is a drawing, and told
// whether the pointer is over its tile (pictures that move on hover).
using TileArt = std::function<void(QPainter& painter, const QRectF& area, const QColor& ink, bool hovered)>;

// One picture tile; the title names it and is unique within its grid.
template <class T>
struct TileItem {
    T value{};
    std::string title;
    std::optional<std::string> help;  // the tooltip; else the title
    TileArt art;
};

// Which of `values` equal `current`.
template <class T>
std::vector<bool> markedChoices(const std::vector<T>& values, const T& current) {
    std::vector<bool> out;
    out.reserve(values.size());
    for (const T& v : values) out.push_back(v == current);
    return out;
}

template <class T>
ChoiceBinding choiceBinding(Binding<T> binding, std::vector<T> values) {
    auto shared = std::make_shared<std::vector<T>>(std::move(values));
    ChoiceBinding out;
    out.marked = [binding, shared] { return markedChoices(*shared, binding.get()); };
    out.choose = [binding, shared](size_t i) {
        if (i < shared->size()) binding.set((*shared)[i]);
    };
    out.watch = [binding](std::function<void()> changed) { return binding.watch(std::move(changed)); };
    return out;
}

// The hover reports of a row of choices, without their type: choice i saw the
// pointer enter or leave, and the row left the screen. Empty when the owner
// hears no hover.
struct ChoiceHover {
    std::function<void(size_t, bool)> changed;
    std::function<void()> end;
    explicit operator bool() const { return bool(changed); }
};

// One reporter for the row, kept by the returned callbacks; none without `onHover`.
template <class T>
ChoiceHover choiceHover(std::vector<T> values, std::function<void(const std::optional<T>&)> onHover,
                        Scheduler& scheduler) {
    if (!onHover) return {};
    auto reporter = std::make_shared<HoverReporter<T>>(scheduler);
    reporter->report = std::move(onHover);
    auto shared = std::make_shared<std::vector<T>>(std::move(values));
    ChoiceHover out;
    out.changed = [reporter, shared](size_t i, bool inside) {
        if (i < shared->size()) reporter->changed((*shared)[i], inside);
    };
    out.end = [reporter] { reporter->end(); };
    return out;
}

template <class Item>
auto valuesOf(const std::vector<Item>& items) {
    std::vector<decltype(Item::value)> out;
    out.reserve(items.size());
    for (const Item& item : items) out.push_back(item.value);
    return out;
}

}  // namespace nimbalo
