#pragma once
// A capsule strip of choices, each a short word or a symbol, with an optional
// caption above. A segment is marked while its value is the bound one (none
// when the value is not among them); a click writes its value, also when it
// is marked already. Segments share the strip's width equally.
#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/inspector/Choices.h"

namespace nimbalo {

class RowLabel;

// What one segment shows.
struct SegmentFace {
    QString title;
    QString symbol;  // empty: the title is shown
    double turn = 0;
};

class SegmentButton : public QAbstractButton {
public:
    SegmentButton(SegmentFace face, QWidget* parent);
    const SegmentFace& face() const { return face_; }
    // The point size the title is drawn at now (12, down to 80 % of it).
    double titleSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    SegmentFace face_;
};

class InspectorSegmented : public QWidget {
public:
    InspectorSegmented(std::optional<QString> caption, std::vector<SegmentFace> faces, ChoiceBinding selection,
                       QWidget* parent = nullptr);

    template <class T>
    static InspectorSegmented* make(std::optional<QString> caption, Binding<T> selection,
                                    const std::vector<SegmentItem<T>>& items, QWidget* parent = nullptr) {
        std::vector<SegmentFace> faces;
        for (const auto& item : items)
            faces.push_back({QString::fromStdString(item.title), QString::fromStdString(item.symbol), item.turn});
        return new InspectorSegmented(std::move(caption), std::move(faces),
                                      choiceBinding(std::move(selection), valuesOf(items)), parent);
    }

    size_t count() const { return segments_.size(); }
    SegmentButton* segment(size_t i) const { return segments_.at(i); }
    QWidget* strip() const { return strip_; }
    RowLabel* caption() const { return caption_; }
    // Which segments are marked now.
    std::vector<bool> marked() const;
    void refresh();

private:
    ChoiceBinding selection_;
    RowLabel* caption_ = nullptr;
    QWidget* strip_;
    std::vector<SegmentButton*> segments_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
