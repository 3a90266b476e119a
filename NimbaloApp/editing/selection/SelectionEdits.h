#pragma once
// The model's side of the editor's one selected item: the typed accessors,
// showing the item or the clip under the playhead in the inspector, the titles
// of Delete commands, blur areas removed by label, zooms aimed at a tap or a
// screen activity, and titles kept clear of the bands a platform draws over
// a tall video. Deleting the selection itself is ItemEdits::deleteSelection.
#include <optional>
#include <string>

#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TitleMeasure.h"

namespace nimbalo {

class AppModel;
class Modes;
class Scans;

class SelectionEdits {
public:
    using OptionalUuid = std::optional<ostrel::Uuid>;

    // Which band of a tall video a title reaches into.
    enum class CoveredBand : uint8_t { top, bottom };

    SelectionEdits(AppModel& model, Scans& scans, Modes& modes);
    SelectionEdits(const SelectionEdits&) = delete;
    SelectionEdits& operator=(const SelectionEdits&) = delete;

    // How titles measure; none: the title renderer.
    void setMeasure(const ostrel::TitleMeasure* measure) { measure_ = measure; }

    // ---- typed accessors: the payload when the selection is of that kind.
    // Writing an id selects it; writing none clears only a selection of that kind.
    OptionalUuid selectedTitle() const;
    OptionalUuid selectedShot() const;
    OptionalUuid selectedCensor() const;
    OptionalUuid selectedDeviceTrack() const;
    void setSelectedTitle(OptionalUuid id);
    void setSelectedShot(OptionalUuid id);
    void setSelectedCensor(OptionalUuid id);

    // ---- the inspector
    void showSelectionInInspector();
    // The edit mode with the clip under the playhead selected (none on a
    // locked video lane) and the inspector shown.
    void inspectClip();

    // "Delete <singular>", or "Delete N <plural>" / "Delete N Items" for several.
    std::string deleteLabel(const std::string& singular, const std::string& plural) const;
    // Removes every blur area with exactly this label as one step; no match, no step.
    void removeCensors(const std::string& label);

    // ---- zooms at taps
    // Appends a zoom-to-area move aimed at the tap or screen activity that
    // begins at edited time `t`; none, and nothing changed, when nothing does.
    // Makes no checkpoint.
    OptionalUuid addTapZoom(double t);
    // The same as a step of its own, selected and played from just before it.
    void zoomToTap(double t);

    // ---- titles under the platform's bands (tall videos only)
    std::optional<CoveredBand> coveredBand(const ostrel::Title& title) const;
    // Moves the title just clear of the band it covers; no checkpoint.
    void moveClear(const ostrel::Uuid& id);

private:
    AppModel& model_;
    Scans& scans_;
    Modes& modes_;
    const ostrel::TitleMeasure* measure_ = nullptr;

    void setTyped(Selection::Kind kind, OptionalUuid id);
    OptionalUuid typed(Selection::Kind kind) const;
    // The title's box height as a fraction of a 1080 x 1920 frame.
    double tallBoxHeight(const ostrel::Title& title) const;
};

}  // namespace nimbalo
