#pragma once
// The project edits scripted runs make as a user would with the window's
// controls, each through the model's own setter so that its change handling
// runs (the preview follows, the motion replays, the undo watch records).
#include <functional>
#include <string>
#include <vector>

#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {
class AppModel;
}

namespace nimbalo::ScriptedEdits {

void setMotion(AppModel& model, ostrel::MotionPreset motion);
void setAspect(AppModel& model, ostrel::OutputAspect aspect);
void setBackgroundMode(AppModel& model, ostrel::BackgroundMode mode);
// The background's two colours, each its own change.
void setColors(AppModel& model, const ModelColor& first, const ModelColor& second);
// A change of the look's fields is one change of the whole look.
void setStyle(AppModel& model, const ostrel::Style& style);
void editStyle(AppModel& model, const std::function<void(ostrel::Style&)>& change);
// Changes the newest title and hands the titles to the preview; nothing without one.
void editLastTitle(AppModel& model, const std::function<void(ostrel::Title&)>& change);
// A blur area over the top of the screen, x 0.1, y 0.2, 0.4 wide and 0.05 high, handed to the preview.
// The whole list of titles, handed to the preview.
void setTitles(AppModel& model, std::vector<ostrel::Title> titles);
void appendCensor(AppModel& model, double start, double end, const std::string& label);
void setMusicVolume(AppModel& model, float volume);
void setShots(AppModel& model, std::vector<ostrel::CameraShot> shots);

}  // namespace nimbalo::ScriptedEdits
