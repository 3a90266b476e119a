#include "NimbaloApp/editing/scene/SceneEdits.h"

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo::SceneEdits {

namespace {

constexpr float kSceneFaintestBlend = 0.05f;  // a blend below this strength shows nothing

template <class Edit>
void editSceneStyle(AppModel& model, Edit edit) {
    ostrel::Style s = model.style();
    edit(s);
    model.setStyle(s);
}

}  // namespace

void setBackgroundMode(AppModel& model, ostrel::BackgroundMode mode) { model.setBackgroundMode(mode); }

void showBackgroundImage(AppModel& model, const std::filesystem::path& file) {
    model.setBackgroundImage(file);
    model.setBackgroundMode(ostrel::BackgroundMode::image);
}

void showBackgroundVideo(AppModel& model, const std::filesystem::path& file) {
    model.setBackgroundVideo(file);
    model.setBackgroundMode(ostrel::BackgroundMode::video);
}

void setSolidColour(AppModel& model, const ModelColor& colour) { model.setColor1(colour); }

void showGradient(AppModel& model, const ModelColor& top, const ModelColor& bottom) {
    model.setColor1(top);
    model.setColor2(bottom);
    model.setBackgroundMode(ostrel::BackgroundMode::gradient);
}

void swapColours(AppModel& model) {
    const ModelColor top = model.color1();
    model.setColor1(model.color2());
    model.setColor2(top);
}

void setPattern(AppModel& model, ostrel::BackgroundPattern pattern) {
    editSceneStyle(model, [pattern](ostrel::Style& s) { s.pattern = pattern; });
}

void setBackgroundMotion(AppModel& model, ostrel::BackgroundMotion motion) {
    editSceneStyle(model, [motion](ostrel::Style& s) { s.bgMotion = motion; });
}

void setBlendOn(AppModel& model, bool on) {
    if (!on) return editSceneStyle(model, [](ostrel::Style& s) { s.bgBlend = ostrel::BackgroundBlend::none; });
    if (model.style().bgBlend == ostrel::BackgroundBlend::none)
        editSceneStyle(model, [](ostrel::Style& s) { s.bgBlend = ostrel::BackgroundBlend::multiply; });
    if (model.style().bgBlendOpacity < kSceneFaintestBlend)
        editSceneStyle(model, [](ostrel::Style& s) { s.bgBlendOpacity = ostrel::defaultStyle().bgBlendOpacity; });
}

}  // namespace nimbalo::SceneEdits
