#pragma once
// The intro and outro cards as every card control, the timeline's tiles and
// the add menu use them: switching one on or off as an undo step, showing one
// in the preview by stopping on the moment it stands complete, inserting one
// from a menu, and which card the editor is looking at.
#include <functional>
#include <optional>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

class AppModel;
class Modes;

// Pauses the preview on the card's hold moment; nothing without a recording,
// while the card does not show, or while paused with that card under the playhead.
void showCard(AppModel& m, ostrel::CardKind kind);
// Switches the card as one step and asks its words fields for the focus; on
// shows it, off drops it from the selection. Nothing when already so.
void setCard(AppModel& m, ostrel::CardKind kind, bool on);
// The selected card when it shows, else the one under the playhead, else
// the first that shows.
std::optional<ostrel::CardKind> cardInView(const AppModel& m);
// How long the card shows, as one write (its tile's drag); no undo step.
void setCardLength(AppModel& m, ostrel::CardKind kind, double seconds);
// The cards' settings bound for the inspector's fields, each write one write
// of the settings.
Binding<ostrel::CardSettings> cardsBinding(AppModel& m);
// The cards' settings, or a change of them, as one write (agents, scripted runs).
void setCardSettings(AppModel& m, const ostrel::CardSettings& cards);
void editCardSettings(AppModel& m, const std::function<void(ostrel::CardSettings&)>& change);
// Lets go of the cards' logo; the file stays where the user keeps it.
void removeCardLogo(AppModel& m);

class CardEdits {
public:
    CardEdits(AppModel& model, Modes& modes);
    CardEdits(const CardEdits&) = delete;
    CardEdits& operator=(const CardEdits&) = delete;

    void showCard(ostrel::CardKind kind) { nimbalo::showCard(model_, kind); }
    void setCard(ostrel::CardKind kind, bool on) { nimbalo::setCard(model_, kind, on); }
    std::optional<ostrel::CardKind> cardInView() const { return nimbalo::cardInView(model_); }
    // The add menu's action: the edit mode (with a recording), the card on,
    // selected and the inspector shown.
    void insertCard(ostrel::CardKind kind);

private:
    AppModel& model_;
    Modes& modes_;
};

}  // namespace nimbalo
