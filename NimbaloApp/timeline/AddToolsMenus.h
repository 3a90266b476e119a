#pragma once
// The timeline's add menus as data: "Overlays" and "Animations" hold the
// same items as the Insert menu (one list, the shell's); the "Track" menu
// and the Director are the header's own. All stand disabled while the window
// has no recording.
#include <vector>

#include "NimbaloApp/kit/MenuSpec.h"

namespace nimbalo {

struct Features;
struct LaterActions;
struct MenuInputs;
class AppModel;

namespace addtools {

bool hasRecording(const AppModel& m);
std::vector<MenuSpec> overlays(const MenuInputs& in, Features& f);
std::vector<MenuSpec> animations(const MenuInputs& in, Features& f);
std::vector<MenuSpec> track(const MenuInputs& in, Features& f);
// The Director: to the edit mode; refused on a locked camera lane (its
// notice shown, no step); else a step and the director, refused, saying why, when it
// directs nothing.
void direct(const LaterActions& later, Features& f);

}  // namespace addtools

}  // namespace nimbalo
