#pragma once
// A capsule strip of choices, each a short word or a symbol, with an optional
// caption above. A segment is marked while its value is the bound one (none
// when the value is not among them); a click writes its value, also when it
// is marked already. Segments share the strip's width equally. The strip is
// one tab stop; Left and Right move the focus between segments (a ring shows
// it) and Space chooses the focused one.
#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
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
    // Told of an arrow key; true when it moved the focus.
    std::function<bool(int key)> onArrow;
    std::function<void()> onFocus;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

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
    // The segment Tab lands on.
    size_t tabStop() const;
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool moveFocus(size_t from, int key);

    ChoiceBinding selection_;
    RowLabel* caption_ = nullptr;
    QWidget* strip_;
    std::vector<SegmentButton*> segments_;
    std::optional<size_t> lastFocused_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
