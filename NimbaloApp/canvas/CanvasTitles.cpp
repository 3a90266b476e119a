#include "NimbaloApp/canvas/CanvasTitles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "NimbaloApp/editing/Haptics.h"
#include "NimbaloApp/editing/items/TitlePlacement.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo::CanvasTitles {

namespace {

bool blankText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The nearest guide; a later one must be strictly nearer to win.
template <size_t N>
float nearest(const std::array<float, N>& guides, float v) {
    float best = guides[0];
    for (float g : guides)
        if (std::abs(g - v) < std::abs(best - v)) best = g;
    return best;
}

}  // namespace

std::vector<ostrel::Title> onScreen(const AppModel& model, std::optional<ostrel::Uuid> dragged) {
    using ostrel::TrackLane;
    if (!laneOpen(model, TrackLane::titles, LaneUse::automatic).ok()) return {};
    const double t = model.query().time() - model.query().trimStart();
    const auto editing = model.window().editingTitle();
    std::vector<ostrel::Title> shown;
    for (const auto& title : model.titles()) {
        if (title.depth == ostrel::LayerDepth::scene) continue;
        if (title.id == editing) {
            shown.push_back(title);
            continue;
        }
        const bool picture = title.isPicture();
        if (!picture && blankText(title.text)) continue;
        if (title.id == dragged || (title.start <= t && t < title.start + title.duration)) shown.push_back(title);
    }
    return shown;
}

void Drag::step(AppModel& model, Haptics* haptics, const ostrel::Title& title, QSizeF translation, ostrel::Size box,
                QSizeF frame) {
    if (!model.window().canvasDragging()) model.window().setCanvasDragging(true);
    const auto& titles = model.titles();
    if (std::none_of(titles.begin(), titles.end(), [&](const ostrel::Title& t) { return t.id == title.id; })) return;
    const double w = frame.width(), h = frame.height();
    if (!(w > 0) || !(h > 0)) return;
    if (!state_ || state_->id != title.id) {
        model.transport().pause();
        model.select(Selection::title(title.id));
        state_ = DragState{title.id, title.x, title.y, std::nullopt, std::nullopt};
    }
    const float nx = float(double(state_->startX) + translation.width() / w);
    const float ny = float(double(state_->startY) + translation.height() / h);
    const float bestX = nearest(kSnapXs, nx), bestY = nearest(kSnapYs, ny);
    const bool snapX = std::abs(bestX - nx) < kSnapPoints / w;
    const bool snapY = std::abs(bestY - ny) < kSnapPoints / h;
    // One tick on arriving at a guide; none while staying on it or leaving.
    const bool arrived = (snapX && state_->snapX != bestX) || (snapY && state_->snapY != bestY);
    if (arrived && haptics) haptics->alignmentTick();
    state_->snapX = snapX ? std::optional<float>(bestX) : std::nullopt;
    state_->snapY = snapY ? std::optional<float>(bestY) : std::nullopt;
    float x = snapX ? bestX : nx, y = snapY ? bestY : ny;
    // A text title's whole box stays in the frame; a picture's centre does.
    const bool picture = title.isPicture();
    const float hw = picture ? 0 : float(box.width * 0.5), hh = picture ? 0 : float(box.height * 0.5);
    x = std::min(1 - hw, std::max(hw, x));
    y = std::min(1 - hh, std::max(hh, y));
    TitlePlacement::setX(model, title.id, x);
    TitlePlacement::setY(model, title.id, y);
}

void Drag::end(AppModel& model) {
    state_.reset();
    model.window().setCanvasDragging(false);
}

void nudge(AppModel& model, const ostrel::Uuid& id, float dx, float dy) { TitlePlacement::nudge(model, id, dx, dy); }

const std::vector<NudgeAction>& nudges() {
    static const std::vector<NudgeAction> list{
        {"Move Up", 0, -0.02f}, {"Move Down", 0, 0.02f}, {"Move Left", -0.02f, 0}, {"Move Right", 0.02f, 0}};
    return list;
}

std::string accessibilityLabel(const ostrel::Title& title) {
    if (!title.image) return "Title: " + title.text;
    return "Picture: " + title.image->stem().string();
}

std::string tooltip(const ostrel::Title& title) {
    return title.image ? "Drag to move. Double-click to change it in the sidebar."
                       : "Drag to move. Double-click to edit text in the sidebar.";
}

}  // namespace nimbalo::CanvasTitles
