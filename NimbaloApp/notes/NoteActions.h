#pragma once
// What the notes views' controls do to the window: each acts on a note by
// its id and leaves every check to the note session.
#include <optional>
#include <string>

#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

struct Features;
class CanvasPoints;

namespace notes {

// The moment under a note: pause, seek to its pin, mark it shown.
void goTo(Features& window, const ostrel::Uuid& id);
// A pin: as the moment, then the inspector on its notes tab.
void openPin(Features& window, const ostrel::Uuid& id);
// The composer's give: the trimmed text handed on; false when nothing was
// given (blank, or a note works), so the field keeps its text.
bool give(Features& window, const std::string& text);
// "Point" turns point mode on; "Pointing" drops the spot.
void point(Features& window);
void stopPointing(Features& window);
// A click at (x, y) of a W by H preview area while picking: the spot and
// the composer's focus, or a refusal when no screen lies under it.
bool pick(Features& window, CanvasPoints* points, double x, double y, double width, double height);
// Whether `claude` is known, looking in the known places when it is not yet.
bool claudeFound();
// "Check Again": forgets the failed search and looks in the known places at
// once; whether notes can run now.
bool checkAgain(Features& window);

}  // namespace notes
}  // namespace nimbalo
