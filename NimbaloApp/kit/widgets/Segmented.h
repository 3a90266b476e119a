#pragma once
// The segmented control: a capsule strip of choices, each a short word or a
// symbol. A segment is marked while its value is the bound one (none when
// the value is not among them); a click writes its value, also when it is
// marked already. Segments share the strip's width equally. The strip is one
// tab stop; Left and Right move the focus between segments (a ring shows it)
// and Space chooses the focused one.
#include <QAbstractButton>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "NimbaloApp/kit/ChoiceBinding.h"

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QPaintEvent;

namespace nimbalo {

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

class Segmented : public QWidget {
public:
    Segmented(std::vector<SegmentFace> faces, ChoiceBinding selection, QWidget* parent = nullptr);
    // Word segments of `titles`, marked at `current()`, choosing through `pick`.
    static Segmented* ofTitles(const std::vector<QString>& titles, std::function<int()> current,
                               std::function<void(int)> pick, QWidget* parent = nullptr);

    size_t count() const { return segments_.size(); }
    SegmentButton* segment(size_t i) const { return segments_.at(i); }
    QWidget* strip() const { return strip_; }
    // Which segments are marked now; the first marked one, -1 for none.
    std::vector<bool> marked() const;
    int current() const;
    // The segment Tab lands on.
    size_t tabStop() const;
    void refresh();

protected:
    // The column the strip sits in, for what a control puts above it.
    QVBoxLayout* column() const { return column_; }
    void changeEvent(QEvent* event) override;

private:
    bool moveFocus(size_t from, int key);

    ChoiceBinding selection_;
    QVBoxLayout* column_;
    QWidget* strip_;
    std::vector<SegmentButton*> segments_;
    std::optional<size_t> lastFocused_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
