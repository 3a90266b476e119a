#pragma once
// One clip of the cut in the video row, transparent over the thumbnails:
// the selection ring, a thin gap at its cut, its chip, the click that
// selects it and its context menu. The same cell, made `whole`, stands for
// the whole recording when there is no cut. A drag on the cell is handed to
// the row (move or slip), which decides whether the cell may be dragged.
// The transition badge on a cut is a widget of its own, since it stands
// half outside the cell.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/timeline/ClipMenus.h"
#include "NimbaloApp/timeline/widgets/ClipChip.h"

namespace nimbalo {

struct Features;
class AxisPreview;

class ClipCell : public QWidget {
public:
    struct Spec {
        int index = 0;
        std::optional<std::string> label;      // "Freeze", "2×" or none
        std::optional<std::string> recording;  // the recording this clip starts
        double seconds = 0;
        bool split = false;
        bool whole = false;  // the whole recording, without a cut
    };
    // The row's side of a drag on the cell, in the row's coordinates; dx is
    // the translation since the press.
    struct Drag {
        std::function<void(int index, QPointF at, double dx)> changed;
        std::function<void(int index, QPointF at)> ended;
    };
    static constexpr double kDragDistance = 8;

    ClipCell(Features& features, AxisPreview& preview, Spec spec, QWidget* parent = nullptr);

    void setSpec(Spec spec);
    const Spec& spec() const { return spec_; }
    // None: the cell cannot be dragged.
    void setDrag(std::optional<Drag> drag) { drag_ = std::move(drag); }
    bool draggable() const { return drag_.has_value(); }
    void setMarkerHooks(clipmenus::MarkerHooks hooks) { hooks_ = std::move(hooks); }
    // Drawn faded while the row moves it.
    void setFaded(bool faded);
    // Where in the cell the chip is laid, `width` wide from `x` (the row keeps
    // it off the trim handles); by default the whole cell.
    void setChipSpan(double x, std::optional<double> width);

    ClipChip chip() const;
    std::vector<MenuSpec> menu() const;
    bool selected() const;
    // One tap: ends a skim in place, then (unless the video lane is locked)
    // toggles the selection.
    void click();
    // The spoken default action: selects without a lock test or a skim change.
    void activate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Features& f_;
    AxisPreview& preview_;
    Spec spec_;
    std::optional<Drag> drag_;
    clipmenus::MarkerHooks hooks_;
    bool faded_ = false;
    double chipX_ = 0;
    std::optional<double> chipWidth_;
    std::optional<QPointF> pressed_;  // in the row's coordinates
    bool dragging_ = false;

    QPointF inRow(QPointF local) const;
    void describe();
};

// The round badge centred on a cut that a transition leads through: a
// symbol on an accent circle, with the transition's name as its tooltip.
// A click on it selects nothing; its context menu is its clip's.
class ClipTransitionBadge : public QWidget {
public:
    static constexpr double kSize = 16;
    ClipTransitionBadge(ClipCell* cell, ostrel::TransitionKind kind, QWidget* parent = nullptr);
    ostrel::TransitionKind kind() const { return kind_; }
    void setCell(ClipCell* cell) { cell_ = cell; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<ClipCell> cell_;
    ostrel::TransitionKind kind_;
};

}  // namespace nimbalo
