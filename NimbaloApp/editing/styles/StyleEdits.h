#pragma once
// Styles as one piece: applying a built-in template to the project in one
// undoable go, the accents a headline may take, and the style clipboard,
// which copies a title's style or the project's look to the system clipboard
// and pastes it back into this window or another.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/styles/AccentCache.h"
#include "NimbaloApp/editing/styles/ProjectLook.h"
#include "NimbaloApp/editing/styles/StylePorts.h"
#include "NimbaloApp/editing/styles/TitleStyle.h"
#include "NimbaloApp/model/Template.h"

namespace nimbalo {

class AppModel;
class HoverPreviews;
class Inspection;

class StyleEdits {
public:
    StyleEdits(AppModel& model, HoverPreviews& hover, Inspection& inspection);
    StyleEdits(const StyleEdits&) = delete;
    StyleEdits& operator=(const StyleEdits&) = delete;

    StylePorts ports;
    // Where recording accents are kept; the application's own unless a test lends one.
    AccentCache* accents = &AccentCache::shared();

    // ---- templates
    // Shape, look, motion and style; with a recording also the devices'
    // layout, the camera, the headline, the exit and the cards. One undo
    // step. `cardName` names the app on the cards of a template that has them.
    void apply(const Template& chosen, const std::optional<std::string>& cardName = std::nullopt);
    // The recording's device is a wide screen (a computer, or a laptop or monitor body).
    bool deviceIsWide() const;
    // A vivid colour of the recording's poster, worked out once per recording file.
    std::optional<ostrel::Rgb> recordingAccent() const;
    // The brand's accent (or the recording's, with the default kit) when it
    // stands out against every background colour.
    std::optional<ostrel::Rgb> headlineAccent() const;

    // ---- the style clipboard
    // A title is selected and still there: copy and paste work on its style.
    bool styleTargetIsTitle() const;
    ProjectLook currentLook() const;
    // The selected title's style, else the project's look; nothing (and the
    // clipboard untouched) without either.
    void copyStyle();
    // What the clipboard holds, onto the selected title, the project's look,
    // or with `toAllTitles` every text title. A paste that cannot happen
    // beeps (and says why for titles) and changes nothing.
    void pasteStyle(bool toAllTitles);

    static constexpr const char* lookNotTitleStyle =
        "What's copied is a look, not a title's style. To paste the look, click away from the title first.";
    static constexpr const char* lookNotForTitles =
        "What's copied is a look, not a title's style, so there is nothing to give the titles.";
    static constexpr const char* noTitleStyle =
        "There's no title style to paste. Select a title and choose Copy Title Style first.";

private:
    AppModel& model_;
    HoverPreviews& hover_;
    Inspection& inspection_;

    void applyLookAndStyle(const Template& chosen);
    bool pasteTitleStyle(bool toAllTitles);
    void pasteLook();
};

}  // namespace nimbalo
