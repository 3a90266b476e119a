// The take's hands: every touch of a take reaches the simulator here.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"

namespace nimbalo {

using ostrel::SimulatorGesture;
using ostrel::SimulatorTree;

ostrel::Task<SimulatorTree> ZeroTouchTake::tree() {
    try {
        co_return co_await state.hands->tree();
    } catch (...) {
        rethrowAsFailed();
    }
}

ostrel::Task<> ZeroTouchTake::post(SimulatorGesture gesture, bool noted) {
    // Looked up before the touch so that it goes into the recording running
    // when it was made, and only for the take's own touches.
    TouchNote note = noted && ports_.simulatorRecording ? ports_.simulatorRecording() : TouchNote();
    std::function<void()> began = [note = std::move(note), path = gesture.path(), inner = state.screen.inner] {
        if (note) note(path, inner);
    };
    try {
        co_await state.hands->perform(gesture, state.screen, std::move(began));
    } catch (...) {
        rethrowAsFailed();
    }
}

ostrel::Task<> ZeroTouchTake::tap(Element element, bool noted) {
    const ostrel::Point centre = element.center();
    if (noted) state.knownControls.push_back({centre, element.frame, element.label});
    co_await post(SimulatorGesture::tap(centre.x, centre.y), noted);
}

ostrel::Task<> ZeroTouchTake::stroke(SimulatorGesture gesture, bool noted) { co_await post(std::move(gesture), noted); }

std::optional<SimulatorTree::Element> ZeroTouchTake::backButton(const SimulatorTree& screen) {
    for (const auto& e : screen.elements)
        if (e.isButton() && e.frame.x < 0.2 && e.frame.y < 0.15) return e;
    return std::nullopt;
}

}  // namespace nimbalo
