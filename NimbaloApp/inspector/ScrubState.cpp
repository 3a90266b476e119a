#include "NimbaloApp/inspector/ScrubState.h"

#include <cmath>

namespace nimbalo {

float scrubbedValue(float start, ValueRange range, double distance, bool fine) {
    const float divisor = fine ? 2000.0f : 200.0f;
    return range.clamp(start + range.span() / divisor * float(distance));
}

ScrubState::ScrubState(Binding<float> value, ValueRange range, SliderFormat format, std::optional<float> resetTo,
                       KitSeams seams)
    : value_(std::move(value)), range_(range), format_(format), resetTo_(resetTo), modifiers_(seams.modifiers),
      cursor_(seams.cursors, Qt::SizeHorCursor) {}

void ScrubState::enter() {
    hovering_ = true;
    if (!editing_) cursor_.set(true);
}

void ScrubState::leave() {
    hovering_ = false;
    cursor_.set(false);
}

void ScrubState::disappear() {
    hovering_ = false;
    cursor_.set(false);
    dragFrom_.reset();
    pressX_.reset();
    pressY_.reset();
    dragged_ = false;
}

void ScrubState::press(double x, double y) {
    pressX_ = x;
    pressY_ = y;
    dragged_ = false;
}

void ScrubState::move(double x, double y) {
    if (!pressX_) return;
    if (!dragged_) {
        if (std::hypot(x - *pressX_, y - *pressY_) < kDragStart) return;
        dragged_ = true;
    }
    if (editing_) return;
    if (!dragFrom_) dragFrom_ = value_.get();
    const bool fine = modifiers_ && modifiers_->option();
    value_.set(scrubbedValue(*dragFrom_, range_, x - *pressX_, fine));
}

bool ScrubState::release() {
    if (!pressX_) return false;
    const bool click = !dragged_;
    pressX_.reset();
    pressY_.reset();
    dragged_ = false;
    dragFrom_.reset();
    if (click) beginEditing();
    return click;
}

bool ScrubState::beginEditing() {
    if (format_ == SliderFormat::bounce || editing_) return false;
    draft_ = editText(format_, value_.get());
    editing_ = true;
    cursor_.set(false);
    return true;
}

void ScrubState::commit() {
    if (const auto typed = parse(format_, draft_)) value_.set(range_.clamp(*typed));
    editing_ = false;
    cursor_.set(hovering_);
}

void ScrubState::cancel() { editing_ = false; }

void ScrubState::focusLost() {
    if (editing_) commit();
}

void ScrubState::adjust(float value) { value_.set(range_.clamp(value)); }

std::optional<std::string> ScrubState::resetTitle() const {
    if (!resetTo_) return std::nullopt;
    return "Reset to " + nimbalo::text(format_, *resetTo_);
}

void ScrubState::reset() {
    if (resetTo_) value_.set(*resetTo_);
}

std::string ScrubState::text() const { return nimbalo::text(format_, value_.get()); }

}  // namespace nimbalo
