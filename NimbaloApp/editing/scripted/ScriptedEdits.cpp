#include "NimbaloApp/editing/scripted/ScriptedEdits.h"

#include <utility>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::ScriptedEdits {

void setMotion(AppModel& model, ostrel::MotionPreset motion) { model.setMotion(motion); }

void setAspect(AppModel& model, ostrel::OutputAspect aspect) { model.setAspect(aspect); }

void setBackgroundMode(AppModel& model, ostrel::BackgroundMode mode) { model.setBackgroundMode(mode); }

void setColors(AppModel& model, const ModelColor& first, const ModelColor& second) {
    model.setColor1(first);
    model.setColor2(second);
}

void setStyle(AppModel& model, const ostrel::Style& style) { model.setStyle(style); }

void editStyle(AppModel& model, const std::function<void(ostrel::Style&)>& change) {
    ostrel::Style style = model.style();
    change(style);
    model.setStyle(style);
}

void editLastTitle(AppModel& model, const std::function<void(ostrel::Title&)>& change) {
    auto titles = model.titles();
    if (titles.empty()) return;
    change(titles.back());
    model.setTitles(std::move(titles));
    model.pushTitles();
}

void setTitles(AppModel& model, std::vector<ostrel::Title> titles) {
    model.setTitles(std::move(titles));
    model.pushTitles();
}

void appendCensor(AppModel& model, double start, double end, const std::string& label) {
    ostrel::Censor censor;
    censor.rect = {0.1f, 0.2f, 0.4f, 0.05f};
    censor.start = start;
    censor.end = end;
    censor.label = label;
    auto censors = model.censors();
    censors.push_back(std::move(censor));
    model.setCensors(std::move(censors));
    model.pushCensors();
}

void setMusicVolume(AppModel& model, float volume) {
    auto audio = model.audio();
    audio.musicVolume = volume;
    model.setAudio(std::move(audio));
}

void setShots(AppModel& model, std::vector<ostrel::CameraShot> shots) { model.setShots(std::move(shots)); }

}  // namespace nimbalo::ScriptedEdits
