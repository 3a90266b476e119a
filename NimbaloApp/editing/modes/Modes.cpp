#include "NimbaloApp/editing/modes/Modes.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/hover/HoverPreviews.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace ModeTable {

const std::vector<ModeInfo>& all() {
    static const std::vector<ModeInfo> table{
        {AppMode::style, "Style", "Style",
         "Choose a template, then adjust the look. Edit only if you need to; export whenever you\u2019re ready."},
        {AppMode::edit, "Edit", "Edit",
         "Adjust timing, titles and audio on the timeline. When you\u2019re ready, choose Export."},
        {AppMode::share, "Share", "Export",
         "Preview your finished video, choose destinations and save the files to your Mac."},
    };
    return table;
}

const ModeInfo& info(AppMode mode) { return all().at(static_cast<size_t>(mode)); }

std::optional<AppMode> named(std::string_view raw) {
    for (const auto& row : all())
        if (row.raw == raw) return row.mode;
    return std::nullopt;
}

}  // namespace ModeTable

namespace {

// The playhead lands this far into an issue, so its first frame shows it.
constexpr double kIssueLead = 0.05;
// Colours closer than this, summed over red, green and blue, are the same.
constexpr float kLookColourTolerance = 0.02f;

// A NaN sum compares false, so it never matches.
bool closeColours(const ModelColor& colour, const ostrel::Rgb& look) {
    const ostrel::Rgb c = rgb(colour);
    const float d = std::fabs(c.r - look.r) + std::fabs(c.g - look.g) + std::fabs(c.b - look.b);
    return d < kLookColourTolerance;
}

template <class Items>
bool holdsItem(const Items& items, const ostrel::Uuid& id) {
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.id == id; });
}

}  // namespace

Modes::Modes(AppModel& model, HoverPreviews& hover, Scans& scans) : model_(model), hover_(hover), scans_(scans) {}

bool Modes::hasRecording() const { return model_.input().has_value(); }

void Modes::showShape(std::optional<ostrel::OutputAspect> shape) {
    model_.window().setShownAspect(shape);
    model_.push().setAspect(shape.value_or(model_.aspect()));
}

void Modes::switchMode(AppMode to) {
    if (!hasRecording()) return;
    WindowState& window = model_.window();
    hover_.previewMotion(std::nullopt, std::nullopt);
    hover_.previewLook(std::nullopt);
    // The share mode may show a destination's shape; the project's comes back.
    if (window.mode() == AppMode::share && to != AppMode::share) {
        window.setShownAspect(std::nullopt);
        model_.push().setAspect(model_.aspect());
    }
    if (to != AppMode::edit) {
        window.setDrawingZoom(false);
        window.setDrawingCensor(false);
        window.setAddingTaps(false);
        const auto selected = model_.selection();
        if (to == AppMode::share || (selected && selected->kind != Selection::Kind::title)) model_.select(std::nullopt);
        model_.setSelectedClip(std::nullopt);
        if (to == AppMode::share) window.setEditingTitle(std::nullopt);
    }
    window.setMode(to);  // observers hear only a real change
}

bool Modes::canPolish() const { return hasRecording() && !model_.polishing() && !scans_.detectingTaps(); }

void Modes::show(const ostrel::ReviewIssue& issue) {
    switchMode(AppMode::edit);
    model_.transport().pause();
    const double start = model_.query().trimStart();
    double at = start + issue.start + kIssueLead;
    if (!(at >= start)) at = start;  // NaN as well
    at = std::min(at, model_.query().trimEnd());
    model_.transport().seek(at);
    if (issue.target) selectTarget(*issue.target);
}

void Modes::selectTarget(const ostrel::ReviewIssue::Target& target) {
    using Kind = ostrel::ReviewIssue::Target::Kind;
    switch (target.kind) {
    case Kind::title:
        if (holdsItem(model_.titles(), target.id)) model_.select(Selection::title(target.id));
        return;
    case Kind::shot:
        if (holdsItem(model_.shots(), target.id)) model_.select(Selection::shot(target.id));
        return;
    case Kind::callout:
        if (holdsItem(model_.callouts(), target.id)) model_.select(Selection::callout(target.id));
        return;
    case Kind::captions: {
        const auto& cues = model_.captions().cues;
        const double now = model_.query().time();
        const ostrel::CaptionCue* nearest = nullptr;
        for (const auto& cue : cues)  // of equally near cues, the earlier in the list
            if (!nearest || std::fabs(cue.start - now) < std::fabs(nearest->start - now)) nearest = &cue;
        if (nearest) model_.select(Selection::caption(nearest->id));
        return;
    }
    }
}

bool Modes::isCurrent(const Look& look) const {
    if (model_.backgroundMode() != look.background) return false;
    const ostrel::Style current = model_.style();
    if (!(look.style(current) == current)) return false;
    if (!look.colors) return true;
    if (!closeColours(model_.color1(), look.colors->first)) return false;
    if (model_.backgroundMode() == ostrel::BackgroundMode::solid) return true;
    return closeColours(model_.color2(), look.colors->second);
}

}  // namespace nimbalo
