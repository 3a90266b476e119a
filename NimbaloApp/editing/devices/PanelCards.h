#pragma once
// The intro and outro cards as the timeline's tiles and menus use them:
// switching one on or off as an undo step, and showing one in the preview
// by stopping on the moment it stands still.
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

class AppModel;

// Pauses the preview on the card's hold time; nothing without a recording
// or while the card does not show, and nothing when already paused there.
void showCard(AppModel& m, ostrel::CardKind kind);
// Switches the card as one step; on shows it, off drops it from the selection.
void setCard(AppModel& m, ostrel::CardKind kind, bool on);

}  // namespace nimbalo
