#pragma once
// The timeline's rows in a scroll view that scrolls sideways only, and only
// while zoomed in: the ruler, the event rows, the suggestion row, the video
// row with its card tiles, the cover row, the device rows and the audio
// lanes, placed from the panel's one row list and its one scale, with the
// trim shade, trim marks and playhead over them all.
#include <QScrollArea>
#include <functional>
#include <vector>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/notes/NoteViews.h"
#include "NimbaloApp/timeline/EventMenu.h"
#include "NimbaloApp/timeline/PanelLayout.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

struct Features;
class CursorStack;
class Haptics;
class Modifiers;

// What the rows take from the window besides the model and the preview.
struct TimelineServices {
    Modifiers* modifiers = nullptr;  // none: each row reads the keyboard itself
    Haptics* haptics = nullptr;      // none: no snap tick
    CursorStack* cursors = nullptr;  // none: the widgets' own cursors
    EventMenuPorts styles;           // title style copy and paste; none: those entries do nothing
    // Makes the strip of note pins, given the panel's scale as it is at each
    // call; the strip places its pins and lays itself out. None: no pins.
    std::function<QWidget*(std::function<notes::PinScale()> scale, QWidget* parent)> notePins = {};
};
class AxisPreview;
class CardTiles;
class CoverTrack;
class DeviceTracksView;
class RulerTrimMarks;
class SuggestionTrack;
class TimelinePlayhead;
class TimelineRuler;
class TrimShade;

class TimelineContent : public QScrollArea {
public:
    TimelineContent(Features& features, AxisPreview& preview, QWidget* parent = nullptr,
                    TimelineServices services = {});

    // Places every row; `zoom` decides whether the view scrolls.
    void lay(const std::vector<PanelRow>& rows, const PanelRowCounts& counts, const TimelineScale& scale,
             double zoom);
    // Scrolls so the playhead stands in the middle, within the content.
    void centrePlayhead();
    const TimelineScale& scale() const { return scale_; }
    QWidget* surface() const { return surface_; }
    CardTiles* cards() const { return cards_; }
    CoverTrack* cover() const { return cover_; }
    DeviceTracksView* devices() const { return devices_; }
    TimelineRuler* ruler() const { return ruler_; }
    QWidget* notePins() const { return pins_; }

private:
    Features& f_;
    AxisPreview& preview_;
    TimelineServices services_;
    TimelineScale scale_;
    QWidget* surface_;
    TimelineRuler* ruler_;
    SuggestionTrack* suggestions_;
    CardTiles* cards_;
    CoverTrack* cover_;
    DeviceTracksView* devices_;
    TrimShade* shade_;       // from the ruler down to the video row
    TrimShade* shadeBelow_;  // under the video row, which shades its own band
    RulerTrimMarks* marks_;
    QWidget* pins_ = nullptr;  // the note pins, while the window has notes
    TimelinePlayhead* playhead_;
    Watches watches_;
    void placePins();
};

}  // namespace nimbalo
