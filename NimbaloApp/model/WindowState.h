#pragma once
// What one editing window shows and how, apart from the document: the mode
// and panels, the canvas's drawing modes, and the timeline's zoom, tool and
// preferences. None of it is part of the project or its undo history.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "NimbaloApp/model/ModelTypes.h"
#include "NimbaloApp/model/Observed.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

class Defaults;

class WindowState {
public:
    // `settings` answers where the timeline preferences are kept (none: nowhere).
    explicit WindowState(std::function<Defaults*()> settings = {});

    // Reads the timeline preferences from `defaults` without writing them back.
    void readPreferences(const Defaults* defaults);
    // Multiplies the timeline's zoom, kept within 1 to 12.
    void zoomTimeline(double factor);
    // The window's content has made its start (the scripted run) for this
    // model; content built again for it does not start again. Not observed.
    bool startedUp() const { return startedUp_; }
    void setStartedUp(bool started) { startedUp_ = started; }

    // ---- the window
    NIMBALO_OBSERVED(AppMode, mode, Mode, AppMode::style)
    NIMBALO_OBSERVED(InspectorTab, inspectorTab, InspectorTab, InspectorTab::canvas)
    NIMBALO_OBSERVED(bool, showInspector, ShowInspector, true)
    NIMBALO_OBSERVED(bool, showCommands, ShowCommands, false)
    NIMBALO_OBSERVED(bool, showSafeZones, ShowSafeZones, false)
    NIMBALO_OBSERVED(bool, showExport, ShowExport, false)
    NIMBALO_OBSERVED(bool, showExportResult, ShowExportResult, false)
    NIMBALO_OBSERVED(bool, showMakeVideo, ShowMakeVideo, false)
    // The inspector footer's looks popover is open.
    NIMBALO_OBSERVED(bool, showLooks, ShowLooks, false)
    // The filmstrip tray has the keyboard: the keys it uses are its own.
    NIMBALO_OBSERVED(bool, trayHasFocus, TrayHasFocus, false)

    // ---- the canvas
    NIMBALO_OBSERVED(bool, drawingZoom, DrawingZoom, false)
    NIMBALO_OBSERVED(bool, drawingCensor, DrawingCensor, false)
    NIMBALO_OBSERVED(bool, addingTaps, AddingTaps, false)
    NIMBALO_OBSERVED(bool, pickingFocus, PickingFocus, false)
    NIMBALO_OBSERVED(bool, canvasDragging, CanvasDragging, false)
    NIMBALO_OBSERVED(std::optional<ostrel::Uuid>, editingTitle, EditingTitle)
    // The shape the preview is shown at in place of the project's (a share
    // destination's); none: the project's own.
    NIMBALO_OBSERVED(std::optional<ostrel::OutputAspect>, shownAspect, ShownAspect)
    NIMBALO_OBSERVED(std::optional<ostrel::CardKind>, cardToFocus, CardToFocus)
    NIMBALO_OBSERVED(std::optional<ostrel::Uuid>, selectedKeyframe, SelectedKeyframe)

    // ---- the timeline (its preferences are kept in the settings)
    NIMBALO_OBSERVED(double, timelineZoom, TimelineZoom, 1.0)
    NIMBALO_OBSERVED(TimelineTool, timelineTool, TimelineTool, TimelineTool::select)
    NIMBALO_OBSERVED_THEN(bool, snapping, Snapping, snappingWritten, true)
    NIMBALO_OBSERVED_THEN(bool, showKeyLanes, ShowKeyLanes, showKeyLanesWritten, true)
    NIMBALO_OBSERVED_THEN(bool, effectsFollowClips, EffectsFollowClips, effectsFollowClipsWritten, true)
    NIMBALO_OBSERVED(bool, extendingSelection, ExtendingSelection, false)
    NIMBALO_OBSERVED(std::optional<std::string>, timelineNotice, TimelineNotice)
    NIMBALO_OBSERVED(std::set<int64_t>, dismissedSuggestions, DismissedSuggestions)

private:
    std::function<Defaults*()> settings_;
    bool startedUp_ = false;
    void store(const std::string& key, bool value);
    void snappingWritten();
    void showKeyLanesWritten();
    void effectsFollowClipsWritten();
};

}  // namespace nimbalo
