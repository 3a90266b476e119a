// Operations that editors, agents, key commands and scripted runs share: the
// transitions into and out of the recording, the recorded pointer's size and
// the automatic choice of a device frame. None records an undo step itself.
#include <algorithm>
#include <array>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/frames/Bezels.h"

namespace nimbalo {

namespace {

std::string colorTitle(ostrel::DeviceColor color) {
    static constexpr std::array<const char*, 13> titles{
        "Silver",   "Black",     "Blue", "Orange",        "Burgundy",      "Glacier", "Obsidian",
        "Porcelain", "Moonstone", "Jade", "Cobalt Violet", "Silver Shadow", "White",
    };
    const auto i = size_t(color);
    return i < titles.size() ? titles[i] : "";
}

}  // namespace

AppModel::OptionalPath AppModel::input() const {
    const auto f = footage();
    return f ? f->first() : std::nullopt;
}

std::optional<ostrel::TransitionKind> AppModel::exitMove() const {
    const auto cut = edits();
    return cut ? cut->exit : std::nullopt;
}

// The identity cut is stored as no cut at all.
void AppModel::storeCut(const ostrel::EditList& list) {
    if (list.isIdentity(sourceDuration()))
        setEdits(std::nullopt);
    else
        setEdits(list);
    faces_.push->setEdits(edits());
}

void AppModel::setEntrance(std::optional<ostrel::TransitionKind> kind) {
    checkpoint();
    auto list = workingEdits();
    if (list.segments.empty()) return;
    list.segments.front().transition = kind;
    storeCut(list);
}

void AppModel::setExit(std::optional<ostrel::TransitionKind> kind, bool step) {
    if (step) checkpoint();
    auto list = workingEdits();
    list.exit = kind;
    storeCut(list);
}

void AppModel::setPointerScale(float scale) {
    if (!touches().pointer) return;
    // NaN goes to the low end.
    const float clamped = std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, 3.0f);
    auto t = touches();
    t.pointer->scale = clamped;
    // Observers hear of it, but the change hook does not run: the preview
    // gets the touches on the output time line directly.
    touches_.setValue(t);
    faces_.push->setTouches(editedTouches());
}

void AppModel::pickBezel() {
    const ostrel::Style look = style();
    if (!look.flat || look.screenOnly || !input()) return;
    const auto folder = ostrel::Bezels::folder();
    std::optional<ostrel::Bezels::Bezel> current;
    if (const auto id = ostrel::Bezels::bezelID(look.deviceModel)) current = ostrel::Bezels::bezel(*id, folder);
    // A model of its own that names no frame stays.
    if (!current && !look.deviceModel.empty()) return;
    const auto chosen = ostrel::Bezels::pick(faces_.query->videoSize().width, faces_.query->videoSize().height,
                                             ostrel::Bezels::devices(folder), current, look.deviceSize,
                                             colorTitle(look.deviceColor));
    const std::string model = chosen ? ostrel::Bezels::modelID(*chosen) : std::string();
    if (model != look.deviceModel) updateStyle([&](ostrel::Style& s) { s.deviceModel = model; });
}

}  // namespace nimbalo
