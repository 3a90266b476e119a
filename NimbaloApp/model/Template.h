#pragma once
// The sixteen built-in templates: a named recipe for a whole video (look,
// device motion, pose, headline, cards, shape and, for the desks, a stage
// with its camera cuts), and the pure functions that turn one into a style,
// titles and camera shots. Applying a template stores what these give; the
// hover previews show it without storing it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/LookPictures.h"
#include "NimbaloApp/model/Look.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/ScreenRecords.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TitleMeasure.h"

namespace nimbalo {

// Where the device stands in a landscape frame.
enum class Placement : uint8_t { center, left, right, low, peekUp, peekDown, corner, towerLeft, towerRight, split };

struct Template {
    std::string name;  // also the template's identity
    std::string summary;
    std::string look;  // the name of a built-in look
    ostrel::MotionPreset motion = ostrel::MotionPreset::tiltSlide;
    Placement wide = Placement::center;
    bool headline = false;
    bool subtitle = false;
    std::optional<ostrel::TransitionKind> exit;
    bool cards = false;
    std::optional<ostrel::OutputAspect> aspect;
    std::optional<float> wideScale;  // none: 0.9
    ostrel::BackgroundMotion background = ostrel::BackgroundMotion::none;
    float grain = 0;
    ostrel::Stage stage = ostrel::Stage::none;
    std::optional<ostrel::Studio> studio;
    std::optional<float> lightAngleDeg;
    float lensBlur = 0;
    float bloom = 0;
    float screenLight = 0;
    std::optional<float> reflection;
    std::optional<ostrel::DeviceSize> wideDeviceOverride;
    std::optional<ostrel::DeviceColor> wideColorOverride;
    std::optional<DeskChoreography> choreography;

    // The sixteen, in the tray's order; built once and never changed.
    static const std::vector<Template>& all();
    // The template of that name, or none.
    static std::optional<Template> named(const std::string& name);

    const std::string& id() const { return name; }

    // The look among `builtIns` that `look` names, or none.
    std::optional<Look> builtInLook(const std::vector<Look>& builtIns) const;

    // The style the template gives over `base`, with its look taken from `builtIns`.
    ostrel::Style style(const ostrel::Style& base, ostrel::OutputAspect aspect, bool wideDevice,
                        const std::vector<Look>& builtIns) const;

    // The titles the template writes over `current` for a video `length` seconds
    // long; titles are measured with `measure` (the renderer's when not given).
    std::vector<ostrel::Title> titles(const std::vector<ostrel::Title>& current, ostrel::OutputAspect aspect,
                                      double length, bool wideDevice, const std::optional<ostrel::Rgb>& accent,
                                      const ostrel::TitleMeasure& measure) const;
    std::vector<ostrel::Title> titles(const std::vector<ostrel::Title>& current, ostrel::OutputAspect aspect,
                                      double length, bool wideDevice,
                                      const std::optional<ostrel::Rgb>& accent) const;

    // The project's shots with the template's camera: the device moves kept,
    // the camera shots dropped for a headline or replaced by a desk's cuts.
    std::vector<ostrel::CameraShot> shots(const std::vector<ostrel::CameraShot>& current, double length,
                                          double trimStart) const;

    // The first one or two titles stacked in a column beside a wide device.
    static std::vector<ostrel::Title> besideWideDevice(std::vector<ostrel::Title> titles, bool subtitle,
                                                       bool deviceOnRight, const ostrel::TitleMeasure& measure);
    // The text broken into two lines of balanced length.
    static std::string twoLines(const std::string& text);

    bool operator==(const Template&) const = default;
};

// A desk's camera cuts for a video `length` seconds long, from `trimStart`.
std::vector<ostrel::CameraShot> deskShots(DeskChoreography choreography, double length, double trimStart);

}  // namespace nimbalo
