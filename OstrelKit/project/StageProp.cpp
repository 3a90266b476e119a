#include "OstrelKit/project/StageProp.h"

#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

std::vector<StageProp> allStageProps() {
    return {StageProp::peripherals, StageProp::lamp, StageProp::plant, StageProp::wallArt};
}

std::optional<StageProp> stageProp(uint32_t rawValue) {
    for (StageProp p : allStageProps())
        if (uint32_t(p) == rawValue) return p;
    return std::nullopt;
}

std::string_view title(StageProp prop) {
    switch (prop) {
    case StageProp::peripherals: return "Peripherals";
    case StageProp::lamp: return "Lamp";
    case StageProp::plant: return "Plant";
    case StageProp::wallArt: return "Wall Art";
    }
    return {};
}

std::string_view symbol(StageProp prop) {
    switch (prop) {
    case StageProp::peripherals: return "keyboard";
    case StageProp::lamp: return "lamp.desk";
    case StageProp::plant: return "leaf";
    case StageProp::wallArt: return "photo.artframe";
    }
    return {};
}

std::vector<Stage> allStages() {
    using enum Stage;
    return {none, concrete, walnut, oak, obsidian, loft, midnight};
}

std::string_view id(Stage stage) {
    auto name = json::nameOf(stage);
    return name.empty() ? "none" : name;
}

std::string_view title(Stage stage) {
    switch (stage) {
    case Stage::none: return "None";
    case Stage::concrete: return "Concrete";
    case Stage::walnut: return "Walnut";
    case Stage::oak: return "Oak";
    case Stage::obsidian: return "Obsidian";
    case Stage::loft: return "Golden Loft";
    case Stage::midnight: return "Midnight";
    }
    return {};
}

std::string_view summary(Stage stage) {
    switch (stage) {
    case Stage::none: return "No desk — device floats on the studio backdrop.";
    case Stage::concrete: return "Raw architectural concrete desk with warm window light and studio props.";
    case Stage::walnut: return "Oiled dark walnut desk with charcoal felt mat, acoustic slats, and warm lamp.";
    case Stage::oak: return "Natural pale oak desk with bright Scandinavian daylight plaster wall.";
    case Stage::obsidian:
        return "Dark honed Nero Marquina slate desk with black leather mat and keynote lighting.";
    case Stage::loft:
        return "Sun-drenched golden-hour loft with smoked oak, Venetian blind sunlight, and brass lamp.";
    case Stage::midnight:
        return "Pro creator dark studio with dual amber/indigo bias wash and warm desk lamp.";
    }
    return {};
}

std::vector<StageMood> allStageMoods() {
    using enum StageMood;
    return {auto_, daylight, goldenHour, night};
}

std::string_view id(StageMood mood) {
    auto name = json::nameOf(mood);
    return name.empty() ? "auto" : name;
}

std::string_view title(StageMood mood) {
    switch (mood) {
    case StageMood::auto_: return "Auto";
    case StageMood::daylight: return "Day";
    case StageMood::goldenHour: return "Golden";
    case StageMood::night: return "Night";
    }
    return {};
}

}  // namespace ostrel
