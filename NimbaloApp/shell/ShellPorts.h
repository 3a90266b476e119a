#pragma once
// What a project window's content takes from the application besides its
// model: the desktop's wish for less motion, whether the run is sandboxed,
// the scripted run it starts once, and the window's live preview its canvas
// draws and points through.
#include <functional>
#include <memory>

#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/model/ReduceMotion.h"
#include "NimbaloApp/shell/CoverWatch.h"
#include "NimbaloApp/shell/StartUp.h"

namespace ostrel {
struct PreviewFaces;
}

namespace nimbalo {

struct MenuInputs;
struct WindowPanels;
namespace StartScreen {
class ZeroTouchRun;
}

struct ShellPorts {
    ReduceMotion* reduceMotion = nullptr;  // none: changes animate
    bool sandboxed = false;                // no screen recording offered
    ScriptedRun scriptedRun;               // none: no scripted run
    CursorStack* cursors = nullptr;        // none: hover cursors are not shown
    std::shared_ptr<const MenuInputs> menus;  // none: the window has no menu bar
    StartScreen::ZeroTouchRun* zeroTouch = nullptr;  // the application's runner; none: no start-screen banner
    std::shared_ptr<const WindowPanels> panels;      // none: the panels' rows of other folders stay stand-ins
    // The model's preview, handed down by the window that composes it when it
    // draws frames; none (a test's fake preview): the canvas has no frames nor points.
    const ostrel::PreviewFaces* preview = nullptr;
    // Hears whether the shown window is wholly covered by others; none: it never is.
    std::function<std::unique_ptr<CoverWatch>(QWidget& window, CoverChanged changed)> coverWatch;
};

}  // namespace nimbalo
