#pragma once
// The row of tools above the timeline's lanes: the editing tools at the
// left, the transport in the middle, the zoom controls at the right, laid
// out by `HeaderLayout`'s rule, which says which variant of each group shows.
#include <QLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace nimbalo {

struct Features;
struct MenuInputs;
class AxisPreview;
class Transport;

// Variants of one group, the fullest first; one shows at a time.
class FittingGroup : public QWidget {
public:
    explicit FittingGroup(std::vector<QWidget*> variants, QWidget* parent = nullptr);
    // Each variant's width, in order.
    std::vector<double> widths() const;
    void choose(int variant);
    int chosen() const { return chosen_; }
    QWidget* variant(int i) const { return variants_[size_t(i)]; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> variants_;
    int chosen_ = 0;
};

// Lays out exactly three widgets (left, centre, right); with any other
// number it places nothing.
class HeaderRowLayout : public QLayout {
public:
    explicit HeaderRowLayout(QWidget* parent = nullptr) : QLayout(parent) {}
    ~HeaderRowLayout() override;
    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, sizeHint().height()}; }
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }

private:
    std::vector<QLayoutItem*> items_;
};

class TimelineHeader : public QWidget {
public:
    TimelineHeader(Features& features, AxisPreview& preview, std::shared_ptr<const MenuInputs> menus,
                   QWidget* parent = nullptr);
    void refresh();

    FittingGroup* left() const { return left_; }
    Transport* transport() const { return transport_; }
    FittingGroup* right() const { return right_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FittingGroup* left_;
    Transport* transport_;
    FittingGroup* right_;
    std::shared_ptr<void> following_;
    std::function<void()> refresh_;
};

}  // namespace nimbalo
