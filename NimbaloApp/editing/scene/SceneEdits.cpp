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

void setStyleValue(AppModel& model, float ostrel::Style::*field, float value) {
    model.updateStyle([&](ostrel::Style& s) { s.*field = value; });
}

void setStyleValue(AppModel& model, bool ostrel::Style::*field, bool value) {
    model.updateStyle([&](ostrel::Style& s) { s.*field = value; });
}

void setStyleColour(AppModel& model, ostrel::Rgb ostrel::Style::*field, const ostrel::Rgb& colour) {
    model.updateStyle([&](ostrel::Style& s) { s.*field = colour; });
}

void setStyle(AppModel& model, const ostrel::Style& style) { model.setStyle(style); }

void editStyle(AppModel& model, const std::function<void(ostrel::Style&)>& edit) { model.updateStyle(edit); }

void setMotion(AppModel& model, ostrel::MotionPreset motion) { model.setMotion(motion); }

void tintShadow(AppModel& model, const ostrel::Rgb& colour) {
    setStyleColour(model, &ostrel::Style::shadowTint, colour);
    setStyleValue(model, &ostrel::Style::shadowTinted, true);
}

void resetStyling(AppModel& model) { model.setStyle(model.restingStyle()); }

void setOutputShape(AppModel& model, ostrel::OutputAspect aspect) { model.setAspect(aspect); }

void setBackgroundMode(AppModel& model, ostrel::BackgroundMode mode) { model.setBackgroundMode(mode); }

void setGradientColour(AppModel& model, bool second, const ModelColor& colour) {
    second ? model.setColor2(colour) : model.setColor1(colour);
}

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

void chooseStudioLight(AppModel& model, ostrel::Studio studio) {
    model.setEnvironmentImage(std::nullopt);
    setStudioLight(model, studio);
}

void setStudioLight(AppModel& model, ostrel::Studio studio) {
    editSceneStyle(model, [studio](ostrel::Style& s) { s.studio = studio; });
}

void setLightingPicture(AppModel& model, const std::optional<std::filesystem::path>& file) {
    model.setEnvironmentImage(file);
}

void useLightingPictureAsBackground(AppModel& model) {
    const auto picture = model.environmentImage();
    if (picture) showBackgroundImage(model, *picture);
}

void setDesk(AppModel& model, ostrel::Stage stage) {
    editSceneStyle(model, [stage](ostrel::Style& s) { s.stage = stage; });
}

void toggleDeskProp(AppModel& model, uint32_t bit) {
    model.checkpoint();
    editSceneStyle(model, [bit](ostrel::Style& s) { s.stagePropMask ^= bit; });
}

void clearRenderedScene(AppModel& model) { model.setScene(std::nullopt); }

void useRenderedScene(AppModel& model, const std::string& id, bool portrait) {
    const float brightness = model.scene() ? model.scene()->brightness : 0.9f;
    model.setScene(ostrel::SceneChoice{id, brightness, std::nullopt});
    using StageKind = decltype(ostrel::Style::stage);
    if (model.style().stage != StageKind::none) model.updateStyle([](ostrel::Style& s) { s.stage = StageKind::none; });
    const bool landscape = model.aspect() == ostrel::OutputAspect::landscape;
    if (portrait && landscape)
        model.setAspect(ostrel::OutputAspect::portrait);
    else if (!portrait && !landscape)
        model.setAspect(ostrel::OutputAspect::landscape);
}

void setRenderedScene(AppModel& model, const std::optional<ostrel::SceneChoice>& scene,
                      std::optional<ostrel::OutputAspect> shape) {
    if (shape) model.setAspect(*shape);
    model.setScene(scene);
}

void setSceneBrightness(AppModel& model, float brightness) {
    if (!model.scene()) return;
    auto scene = *model.scene();
    scene.brightness = brightness;
    model.setScene(scene);
}

void setSceneScreen(AppModel& model, const std::optional<std::string>& screen) {
    if (!model.scene()) return;
    auto scene = *model.scene();
    scene.mainScreen = screen;
    model.setScene(scene);
}

}  // namespace nimbalo::SceneEdits
