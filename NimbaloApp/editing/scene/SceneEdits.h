#pragma once
// The scene's background as the canvas page edits it: the kind of backdrop,
// its picture, movie, colours and the style's pattern, motion and blend over
// it. Each call writes the fields in the order their change handling expects
// (a picture before the mode that shows it); none records an undo step, the
// model does after its quiet time.
#include <filesystem>

#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

class AppModel;

namespace SceneEdits {

void setBackgroundMode(AppModel& model, ostrel::BackgroundMode mode);
// The picture, or the movie, shown as the backdrop.
void showBackgroundImage(AppModel& model, const std::filesystem::path& file);
void showBackgroundVideo(AppModel& model, const std::filesystem::path& file);
void setSolidColour(AppModel& model, const ModelColor& colour);
// A two-colour gradient from top to bottom, shown at once.
void showGradient(AppModel& model, const ModelColor& top, const ModelColor& bottom);
void swapColours(AppModel& model);

void setPattern(AppModel& model, ostrel::BackgroundPattern pattern);
void setBackgroundMotion(AppModel& model, ostrel::BackgroundMotion motion);
// Off clears the blend; on keeps a blend already chosen, else multiplies, and
// brings a blend too faint to see back to the default strength.
void setBlendOn(AppModel& model, bool on);

}  // namespace SceneEdits

}  // namespace nimbalo
