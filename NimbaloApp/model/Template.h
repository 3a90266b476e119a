#pragma once
// A built-in template as the hover previews show it: a name, the look and
// motion it brings, and how it remakes a project's style, titles and camera
// shots. The template table fills in the makers; a template without one
// leaves that part of the project as it is.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Look.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

// Not comparable: the makers are code.
struct Template {
    using StyleMaker = std::function<ostrel::Style(const ostrel::Style& base, ostrel::OutputAspect aspect,
                                                   bool wideDevice)>;
    using TitlesMaker = std::function<std::vector<ostrel::Title>(
        const std::vector<ostrel::Title>& current, ostrel::OutputAspect aspect, double length, bool wideDevice,
        const std::optional<ostrel::Rgb>& accent)>;
    using ShotsMaker = std::function<std::vector<ostrel::CameraShot>(const std::vector<ostrel::CameraShot>& current,
                                                                     double length, double trimStart)>;

    std::string name;
    std::string look;  // the name of a built-in look; empty: none
    ostrel::MotionPreset motion = ostrel::MotionPreset::tiltSlide;
    StyleMaker makeStyle;
    TitlesMaker makeTitles;
    ShotsMaker makeShots;

    // The look among `builtIns` that `look` names, or none.
    std::optional<Look> builtInLook(const std::vector<Look>& builtIns) const {
        for (const auto& l : builtIns)
            if (l.name == look) return l;
        return std::nullopt;
    }
    ostrel::Style style(const ostrel::Style& base, ostrel::OutputAspect aspect, bool wideDevice) const {
        return makeStyle ? makeStyle(base, aspect, wideDevice) : base;
    }
    std::vector<ostrel::Title> titles(const std::vector<ostrel::Title>& current, ostrel::OutputAspect aspect,
                                      double length, bool wideDevice,
                                      const std::optional<ostrel::Rgb>& accent) const {
        return makeTitles ? makeTitles(current, aspect, length, wideDevice, accent) : current;
    }
    std::vector<ostrel::CameraShot> shots(const std::vector<ostrel::CameraShot>& current, double length,
                                          double trimStart) const {
        return makeShots ? makeShots(current, length, trimStart) : current;
    }
};

}  // namespace nimbalo
