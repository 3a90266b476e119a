#pragma once
// What fills a project window in its style and edit modes. Style: the
// canvas with the live-preview badge, the inspector 340 px wide beside it
// and the preset tray along the bottom. Edit: the canvas over the timeline
// with the style chip and the badge, and the inspector as a column of 320 to
// 420 px (340 at first) whose closing by the user writes showInspector back.
#include <QSplitter>
#include <QWidget>

#include <memory>

#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

struct Features;
struct CanvasSeams;
struct WindowPanels;
class CanvasSlot;
class LivePreviewBadge;
class ReduceMotion;
class StyleChip;

class StylePage final : public QWidget {
public:
    static constexpr int kInspectorWidth = 340;

    // `panels` none: the inspector's and the tray's stand-ins.
    StylePage(Features& window, const CanvasSeams& seams, const WindowPanels* panels, QWidget* parent = nullptr);

    CanvasSlot* canvas() const { return canvas_; }
    QWidget* inspector() const { return inspector_; }
    QWidget* tray() const { return tray_; }
    LivePreviewBadge* badge() const { return badge_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Features& window_;
    CanvasSlot* canvas_ = nullptr;
    QWidget* inspector_ = nullptr;
    QWidget* tray_ = nullptr;
    LivePreviewBadge* badge_ = nullptr;
};

class EditPage final : public QWidget {
public:
    static constexpr int kInspectorMin = 320;
    static constexpr int kInspectorIdeal = 340;
    static constexpr int kInspectorMax = 420;

    EditPage(Features& window, const CanvasSeams& seams, const WindowPanels* panels, QWidget* parent = nullptr);

    CanvasSlot* canvas() const { return canvas_; }
    QWidget* inspector() const { return inspector_; }
    QSplitter* splitter() const { return splitter_; }
    StyleChip* chip() const { return chip_; }
    LivePreviewBadge* badge() const { return badge_; }
    // Whether the inspector column takes room now.
    bool inspectorShown() const;

private:
    Features& window_;
    QSplitter* splitter_ = nullptr;
    CanvasSlot* canvas_ = nullptr;
    QWidget* inspector_ = nullptr;
    StyleChip* chip_ = nullptr;
    LivePreviewBadge* badge_ = nullptr;
    Watches watches_;

    void showInspector(bool shown);
    void splitterMoved();
};

}  // namespace nimbalo
