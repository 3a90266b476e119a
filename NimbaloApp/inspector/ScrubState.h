#pragma once
// What a scrubbable number field does, apart from drawing it: scrubbing
// (a sideways drag from where it began, 200 points across the range, 2000
// with Option), typing (a click opens it; Return or a focus loss commits,
// Escape drops) and its one resize cursor, pushed while the pointer is over
// the idle field. It writes only its binding, clamped into its range except
// for a reset; it makes no undo step. Interface thread only.
#include <optional>
#include <string>

#include "NimbaloApp/inspector/SliderFormat.h"
#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/model/Modifiers.h"

namespace nimbalo {

// The value a scrub reaches: `start` moved by the range over `divisor`
// points for each point of `distance` (right is positive; 200 points sweep
// the range, 2000 when `fine`), clamped into the range.
float scrubbedValue(float start, ValueRange range, double distance, bool fine);

// The seams a control's gestures use; none: no cursor is shown, no key held.
struct KitSeams {
    CursorStack* cursors = nullptr;
    const Modifiers* modifiers = nullptr;
};

class ScrubState {
public:
    // A press that moves less than this is a click.
    static constexpr double kDragStart = 2;

    ScrubState(Binding<float> value, ValueRange range, SliderFormat format, std::optional<float> resetTo,
               KitSeams seams);

    // ---- the pointer over the field
    void enter();
    void leave();
    // The field leaves the screen: it gives back its cursor and forgets a
    // drag; the pointer is no longer over it.
    void disappear();

    // ---- the button, in points along the field
    void press(double x, double y);
    void move(double x, double y);
    // True when the press was a click (it then began typing, if it can).
    bool release();

    // ---- typing
    // False when nothing began (bounce, or already typing); the caller then
    // gives the text field the focus on the loop's next turn.
    bool beginEditing();
    void setDraft(std::string draft) { draft_ = std::move(draft); }
    // Applies the draft when it reads as a number, clamped; ends typing
    // either way and shows the cursor again when the pointer is still over.
    void commit();
    // Escape: drops the draft; the cursor comes back at the next enter.
    void cancel();
    // A focus loss while typing commits; the one commit() causes does not.
    void focusLost();
    // Clamped by the caller's accessibility slider and written.
    void adjust(float value);

    // ---- the context menu: "Reset to " and the reset value's text
    std::optional<std::string> resetTitle() const;
    void reset();

    bool editing() const { return editing_; }
    bool hovering() const { return hovering_; }
    const std::string& draft() const { return draft_; }
    float value() const { return value_.get(); }
    std::string text() const;
    const ValueRange& range() const { return range_; }
    SliderFormat format() const { return format_; }
    const Binding<float>& binding() const { return value_; }
    std::optional<float> resetTo() const { return resetTo_; }

private:
    Binding<float> value_;
    ValueRange range_;
    SliderFormat format_;
    std::optional<float> resetTo_;
    const Modifiers* modifiers_;
    CursorClaim cursor_;
    bool editing_ = false;
    bool hovering_ = false;
    std::string draft_;
    std::optional<float> dragFrom_;
    std::optional<double> pressX_, pressY_;
    bool dragged_ = false;
};

}  // namespace nimbalo
