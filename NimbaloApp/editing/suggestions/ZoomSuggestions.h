#pragma once
// The window's suggested zooms: read from the model on every call, accepted
// through the tap-zoom operations of SelectionEdits, or dismissed for as long
// as the window keeps its project or media (the dismissed keys are window
// state: loading a project or media empties them, undo never brings one
// back). Beside it the first pass's director, which adds a zoom at each
// suggestion when no other director lays out the camera.
#include <functional>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"

namespace nimbalo {

class AppModel;
class Scans;
class SelectionEdits;

class ZoomSuggestions {
public:
    ZoomSuggestions(AppModel& model, Scans& scans, SelectionEdits& selection);
    ZoomSuggestions(const ZoomSuggestions&) = delete;
    ZoomSuggestions& operator=(const ZoomSuggestions&) = delete;

    // The current suggestions, computed on every read; none while the window cannot edit.
    std::vector<double> zoomSuggestions() const;
    // A zoom at the tap or screen change at `t`, as its own step, selected and played.
    void acceptSuggestion(double t);
    // A zoom at every current suggestion, one undo step for all; the
    // selection and the playhead stay. Nothing, and no checkpoint, without
    // suggestions or on a locked camera lane (which says so).
    void acceptAllSuggestions();
    // Hides `t` (by its hundredths) until a project or media is loaded; no step.
    void dismissSuggestion(double t);
    void dismissAllSuggestions();
    // Whether the window's recording has touches: pills and chip then speak of taps.
    bool aboutTaps() const;

    // The first pass's director: suggestions and zooms from here; finding
    // tap targets and directing the camera from `directing` when given
    // (none: nothing to find, nothing directed).
    class FirstPassDirector final : public Director {
    public:
        explicit FirstPassDirector(ZoomSuggestions& owner) : owner_(owner) {}
        Director* directing = nullptr;
        ostrel::Task<> findTapTargets(ostrel::CancelToken token) override;
        ostrel::Task<bool> direct(ostrel::CancelToken token, LateShots late) override;
        std::vector<double> zoomSuggestions() override;
        void addTapZoom(double atEdited) override;

    private:
        ZoomSuggestions& owner_;
    };
    FirstPassDirector& director() { return director_; }

private:
    AppModel& model_;
    Scans& scans_;
    SelectionEdits& selection_;
    FirstPassDirector director_{*this};
};

}  // namespace nimbalo
