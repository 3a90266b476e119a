#pragma once
// The scene as the canvas page edits it: the kind of backdrop, its picture,
// movie, colours and the style's pattern, motion and blend over it, the
// studio light and the desk stage. Each call writes the fields in the order their change handling expects
// (a picture before the mode that shows it); none records an undo step, the
// model does after its quiet time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

class AppModel;

namespace SceneEdits {

// One number of the style (a camera's, an effect's), as one write.
void setStyleValue(AppModel& model, float ostrel::Style::*field, float value);
void setStyleValue(AppModel& model, bool ostrel::Style::*field, bool value);
void setStyleColour(AppModel& model, ostrel::Rgb ostrel::Style::*field, const ostrel::Rgb& colour);
// The whole look, or a change of any of its fields, as one write.
void setStyle(AppModel& model, const ostrel::Style& style);
void editStyle(AppModel& model, const std::function<void(ostrel::Style&)>& edit);
// The motion preset; a click on a preset in the window replays it too.
void setMotion(AppModel& model, ostrel::MotionPreset motion);

void tintShadow(AppModel& model, const ostrel::Rgb& colour);
// Every styling back to the resting look.
void resetStyling(AppModel& model);

// The output's shape (the canvas page's and the export sheet's menus).
void setOutputShape(AppModel& model, ostrel::OutputAspect aspect);

void setBackgroundMode(AppModel& model, ostrel::BackgroundMode mode);
// The picture, or the movie, shown as the backdrop.
void showBackgroundImage(AppModel& model, const std::filesystem::path& file);
void showBackgroundVideo(AppModel& model, const std::filesystem::path& file);
void setSolidColour(AppModel& model, const ModelColor& colour);
// A two-colour gradient from top to bottom, shown at once.
void showGradient(AppModel& model, const ModelColor& top, const ModelColor& bottom);
void swapColours(AppModel& model);
// One of the gradient's two colours, the mode left as it is.
void setGradientColour(AppModel& model, bool second, const ModelColor& colour);

void setPattern(AppModel& model, ostrel::BackgroundPattern pattern);
void setBackgroundMotion(AppModel& model, ostrel::BackgroundMotion motion);
// Off clears the blend; on keeps a blend already chosen, else multiplies, and
// brings a blend too faint to see back to the default strength.
void setBlendOn(AppModel& model, bool on);

// The studio light: choosing one lets go of the lighting picture.
void chooseStudioLight(AppModel& model, ostrel::Studio studio);
void setStudioLight(AppModel& model, ostrel::Studio studio);
void setLightingPicture(AppModel& model, const std::optional<std::filesystem::path>& file);
// The lighting picture shown as the backdrop too; nothing without one.
void useLightingPictureAsBackground(AppModel& model);

// The desk stage and its props (a prop's bit in the mask, as one undo step).
void setDesk(AppModel& model, ostrel::Stage stage);
void toggleDeskProp(AppModel& model, uint32_t bit);
void clearRenderedScene(AppModel& model);
// A rendered scene chosen: its id at the brightness already set, the desk
// stage put away, and the output turned to the scene's orientation.
void useRenderedScene(AppModel& model, const std::string& id, bool portrait);
// A rendered scene (none: the scene put away), with the output first
// turned to `shape` when given.
void setRenderedScene(AppModel& model, const std::optional<ostrel::SceneChoice>& scene,
                      std::optional<ostrel::OutputAspect> shape = std::nullopt);
// The chosen scene's screen brightness and main screen; nothing without one.
void setSceneBrightness(AppModel& model, float brightness);
void setSceneScreen(AppModel& model, const std::optional<std::string>& screen);

}  // namespace SceneEdits

}  // namespace nimbalo
