#pragma once
// The row of one chip per channel under the keyframe graph, wrapped by the
// flow row: a chip shows or hides its channel's curve, and a channel the
// move does not animate is dimmed and cannot be pressed. The editor owns
// the hidden set; every graph reads the same one.
#include <QAbstractButton>
#include <QLayout>
#include <functional>
#include <set>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/views/keyframes/ChannelSpec.h"

namespace nimbalo {

// Items at their ideal sizes, wrapped by FlowRow::arrange.
class FlowRowLayout : public QLayout {
public:
    explicit FlowRowLayout(QWidget* parent, double spacing);
    ~FlowRowLayout() override;
    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    std::vector<QLayoutItem*> items_;
    double spacing_;
    std::vector<QSizeF> sizes() const;
};

class ChannelChip : public QAbstractButton {
public:
    ChannelChip(const ChannelSpec& spec, QWidget* parent);
    void setState(bool animated, bool hidden);
    bool shownInGraph() const { return animated_ && !hidden_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChannelSpec spec_;
    bool animated_ = false;
    bool hidden_ = false;
};

class ChannelChips : public QWidget {
public:
    using Hidden = std::set<ostrel::CameraChannel>;
    // `changed` runs after a chip wrote the set.
    ChannelChips(std::vector<ChannelSpec> specs, Binding<Hidden> hidden, std::function<void()> changed,
                 QWidget* parent = nullptr);
    // The shot's animated channels may have changed.
    void refresh(const ostrel::CameraShot& shot);
    const std::vector<ChannelChip*>& chips() const { return chips_; }

private:
    std::vector<ChannelSpec> specs_;
    Binding<Hidden> hidden_;
    std::vector<ChannelChip*> chips_;
    ostrel::CameraShot shot_;
};

}  // namespace nimbalo
