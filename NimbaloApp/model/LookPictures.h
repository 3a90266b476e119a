#pragma once
// What the look, template, studio and stage pictures are made of.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

// A look as its picture needs it.
struct LookPicture {
    std::string name;
    std::optional<ostrel::Uuid> userID;  // a saved look's id
    std::optional<std::pair<ostrel::Rgb, ostrel::Rgb>> colors;
    std::function<void(ostrel::Style&)> adjust;

    // Where the picture is kept: the saved look's id, else the name.
    std::string key() const { return userID ? userID->string() : name; }
};

// The desk scenes of templates, each pictured from a camera of its own.
enum class DeskChoreography : uint8_t {
    epicConcrete,
    warmWalnut,
    daylightOak,
    obsidianKeynote,
    goldenLoft,
    midnightStudio,
    ecosystemDesk
};

// A template as its picture needs it.
struct TemplatePicture {
    std::string name;
    std::optional<ostrel::OutputAspect> aspect;
    std::optional<DeskChoreography> choreography;
    // The colours of the look the template names, when it names one with colours.
    std::optional<std::pair<ostrel::Rgb, ostrel::Rgb>> lookColors;
    // The template's style made from a base style, for an aspect and a wide device.
    std::function<ostrel::Style(const ostrel::Style& base, ostrel::OutputAspect aspect, bool wideDevice)> style;
};

}  // namespace nimbalo
