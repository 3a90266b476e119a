#pragma once
// The resizable timeline under the stage: a grip that makes it taller or
// shorter, the header of tools, and the lane area of labels
// beside the scrolling rows. The panel decides its own height from the rows
// it shows and the stored "timelineHeight" (clamped on every read, never
// rewritten by the clamp); every point it gains goes to the video row. Its
// notice floats above its top edge, over the stage.
#include <QWidget>
#include <memory>

#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/PanelSource.h"
#include "NimbaloApp/timeline/TimelineScale.h"
#include "NimbaloApp/timeline/widgets/TimelineContent.h"

namespace nimbalo {

struct Features;
struct MenuInputs;
class AddTrackMenu;
class Defaults;
class Modifiers;
class TimelineHeader;
class TimelineNoticeView;
class TrackLabels;

class TimelinePanel : public QWidget {
public:
    static constexpr const char* kHeightKey = "timelineHeight";

    // `menus` are the application's menu inputs the add menus act through;
    // none: menus of this window's own. `services` go to the rows; without
    // modifiers the panel reads the desktop's keys, Option from `settings`;
    // without style ports the title style entries use the menus' own.
    TimelinePanel(Features& features, AxisPreview preview, Defaults& settings, QWidget* parent = nullptr,
                  std::shared_ptr<const MenuInputs> menus = {}, TimelineServices services = {});
    ~TimelinePanel() override;
    // A window's panel: its preview's axis, the model's settings (else the user's).
    static TimelinePanel* make(Features& features, std::shared_ptr<const MenuInputs> menus = {},
                               TimelineServices services = {});

    // Lays every row out anew from the model and the preview.
    void relayout();
    const PanelHeight& heights() const { return height_; }
    const std::vector<PanelRow>& rows() const { return rows_; }
    // A pinch of `magnification` since it began; `ended` closes it.
    void pinch(double magnification, bool ended);

    QWidget* grip() const { return grip_; }
    TimelineHeader* header() const { return header_; }
    TrackLabels* labels() const { return labels_; }
    TimelineContent* content() const { return content_; }
    TimelineNoticeView* notice() const { return notice_; }
    AxisPreview& axis() { return preview_; }

    // The grip's drag, as the grip reports it.
    void gripMoved(double translationY);
    void gripEnded() { resizeOrigin_.reset(); }
    void adjustHeight(bool increment);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Features& f_;
    AxisPreview preview_;
    Defaults& settings_;
    std::unique_ptr<Modifiers> ownModifiers_;
    PanelHeight height_;
    std::vector<PanelRow> rows_;
    double pinchBase_ = 1;
    std::optional<double> resizeOrigin_;
    double lastWidth_ = -1;
    QWidget* grip_;
    TimelineHeader* header_;
    AddTrackMenu* trackMenu_;
    TrackLabels* labels_;
    TimelineContent* content_;
    TimelineNoticeView* notice_;
    std::shared_ptr<void> following_;

    double storedHeight() const;
    void placeNotice();
};

}  // namespace nimbalo
