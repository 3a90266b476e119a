#pragma once
// A row of named colour chips bound to a value, optionally ended by a colour
// well for a free colour and reporting the chip under the pointer (for a live
// preview). Chips are marked while their value is the bound one; a click
// writes the chip's value.
#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

class ColorPanelLink;
class ColorWell;
class RowLabel;
class SwatchChip;

struct SwatchFace {
    QString name;
    QColor color;
};

class InspectorSwatches : public QWidget {
public:
    struct Look {
        double size = 20;  // chip diameter
        bool centred = false;
    };

    InspectorSwatches(std::optional<QString> title, std::vector<SwatchFace> faces, ChoiceBinding selection, Look look,
                      std::optional<Binding<QColor>> custom = {}, ChoiceHover hover = {},
                      ColorPanelLink* link = nullptr, QWidget* parent = nullptr);
    ~InspectorSwatches() override;

    template <class T>
    static InspectorSwatches* make(std::optional<QString> title, Binding<T> selection,
                                   const std::vector<SwatchItem<T>>& items, Look look,
                                   std::optional<Binding<QColor>> custom = {},
                                   std::function<void(const std::optional<T>&)> onHover = {},
                                   Scheduler& scheduler = QtScheduler::shared(), ColorPanelLink* link = nullptr,
                                   QWidget* parent = nullptr) {
        std::vector<SwatchFace> faces;
        for (const auto& item : items) faces.push_back({QString::fromStdString(item.name), item.color});
        auto values = valuesOf(items);
        ChoiceHover hover = choiceHover(values, std::move(onHover), scheduler);
        return new InspectorSwatches(std::move(title), std::move(faces),
                                     choiceBinding(std::move(selection), std::move(values)), look, std::move(custom),
                                     std::move(hover), link, parent);
    }

    size_t count() const { return chips_.size(); }
    SwatchChip* chip(size_t i) const { return chips_.at(i); }
    ColorWell* well() const { return well_; }
    QWidget* row() const { return row_; }
    void refresh();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    ChoiceBinding selection_;
    ChoiceHover hover_;
    QWidget* row_;
    std::vector<SwatchChip*> chips_;
    ColorWell* well_ = nullptr;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
