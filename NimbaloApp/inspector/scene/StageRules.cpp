#include "NimbaloApp/inspector/scene/StageRules.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace StageRules {

using S = ostrel::Stage;

const std::vector<DeskRow>& desks() {
    static const std::vector<DeskRow> rows{
        {S::none, "None", "No desk \u2014 device floats on the studio backdrop."},
        {S::concrete, "Concrete", "Raw architectural concrete desk with warm window light and studio props."},
        {S::walnut, "Walnut", "Oiled dark walnut desk with charcoal felt mat, acoustic slats, and warm lamp."},
        {S::oak, "Oak", "Natural pale oak desk with bright Scandinavian daylight plaster wall."},
        {S::obsidian, "Obsidian",
         "Dark honed Nero Marquina slate desk with black leather mat and keynote lighting."},
        {S::loft, "Golden Loft",
         "Sun-drenched golden-hour loft with smoked oak, Venetian blind sunlight, and brass lamp."},
        {S::midnight, "Midnight", "Pro creator dark studio with dual amber/indigo bias wash and warm desk lamp."},
    };
    return rows;
}

const DeskRow& desk(ostrel::Stage stage) {
    for (const auto& row : desks())
        if (row.stage == stage) return row;
    return desks().front();
}

const std::vector<MoodRow>& moods() {
    using M = ostrel::StageMood;
    static const std::vector<MoodRow> rows{
        {M::auto_, "Auto"}, {M::daylight, "Day"}, {M::goldenHour, "Golden"}, {M::night, "Night"}};
    return rows;
}

const std::vector<PropRow>& props() {
    static const std::vector<PropRow> rows{
        {StageProp::peripherals, 1, "Peripherals", "keyboard"},
        {StageProp::lamp, 2, "Lamp", "lamp.desk"},
        {StageProp::plant, 4, "Plant", "leaf"},
        {StageProp::wallArt, 8, "Wall Art", "photo.artframe"},
    };
    return rows;
}

ostrel::Studio lightFor(ostrel::Stage stage, ostrel::Studio now) {
    using L = ostrel::Studio;
    switch (stage) {
    case S::none: return now;
    case S::oak: return L::bright;
    case S::obsidian:
    case S::midnight: return L::rim;
    case S::concrete:
    case S::walnut:
    case S::loft: return now == L::bright || now == L::rim ? L::soft : now;
    }
    return now;
}

}  // namespace StageRules

namespace {

uint32_t bitOf(StageProp prop) {
    for (const auto& row : StageRules::props())
        if (row.prop == prop) return row.bit;
    return 0;
}

}  // namespace

StageSectionRules::StageSectionRules(Features& window, StagePorts ports) : window_(window), ports_(std::move(ports)) {}

ostrel::Stage StageSectionRules::desk() const { return window_.model.style().stage; }

void StageSectionRules::chooseDesk(ostrel::Stage stage) {
    AppModel& m = window_.model;
    SceneEdits::setDesk(m, stage);
    if (stage == ostrel::Stage::none) return;
    SceneEdits::clearRenderedScene(m);
    // Read again: the scene's going may have touched the style.
    const auto studio = m.style().studio;
    const auto light = StageRules::lightFor(stage, studio);
    if (light != studio) SceneEdits::setStudioLight(m, light);
}

void StageSectionRules::hoverDesk(const std::optional<ostrel::Stage>& stage) {
    if (!stage) {
        window_.hover.previewStyle(std::nullopt);
        return;
    }
    auto s = window_.model.style();
    s.stage = *stage;
    window_.hover.previewStyle(s, std::string(StageRules::desk(*stage).title));
}

bool StageSectionRules::showsDeskRows() const { return desk() != ostrel::Stage::none; }

bool StageSectionRules::propOn(StageProp prop) const { return (window_.model.style().stagePropMask & bitOf(prop)) != 0; }

void StageSectionRules::toggleProp(StageProp prop) { SceneEdits::toggleDeskProp(window_.model, bitOf(prop)); }

bool StageSectionRules::hasDeviceTracks() const { return !window_.model.extraTracks().empty(); }

std::string StageSectionRules::companionTitle() const {
    return hasDeviceTracks() ? "Arrange Ecosystem Desk" : "Pair Phone on Desk\u2026";
}

std::string StageSectionRules::companionHelp() const {
    return hasDeviceTracks() ? "Seats your Studio Display or MacBook alongside your companion iPhone on a MagSafe "
                               "stand on the same desk"
                             : "Adds a companion iPhone recording or screenshot docked on a MagSafe stand right "
                               "beside your primary device";
}

bool StageSectionRules::canPressCompanion() const {
    return bool(hasDeviceTracks() ? ports_.arrangeEcosystemDesk : ports_.chooseCompanionForDesk);
}

void StageSectionRules::pressCompanion() {
    if (hasDeviceTracks()) {
        if (!ports_.arrangeEcosystemDesk) return;
        window_.model.checkpoint();
        ports_.arrangeEcosystemDesk();
        return;
    }
    if (ports_.chooseCompanionForDesk) ports_.chooseCompanionForDesk();
}

}  // namespace nimbalo
