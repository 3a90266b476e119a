// The window's single-key commands and the Split command. A key is taken only
// when it is a command of the window in front and nothing else should get it
// (a text field, a sheet, the palette, a menu shortcut).
#include <algorithm>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr double kStepRate = 30;  // arrow keys step in thirtieths of a second, whatever the recording's rate
constexpr double kCardOverlap = 0.5;

}  // namespace

bool AppModel::handleKey(const KeyPress& key, const KeyFocus& focus) {
    if (showCommands()) {
        if (key.keyCode != KeyCode::escape) return false;
        setShowCommands(false);
        return true;
    }
    if (focus.windowIsKey && !*focus.windowIsKey) return false;
    const auto& f = footage();
    if (!f || !f->first()) return false;
    if (showExport()) return false;
    if (focus.sheetAttached) return false;
    if (key.blockingModifier()) return false;
    if (focus.firstResponder == Responder::text || focus.firstResponder == Responder::control) return false;

    const auto command = KeyTable::command(key);
    if (!command) return false;
    switch (*command) {
        case KeyCommand::togglePlay:
            preview_->togglePlay();
            return true;
        case KeyCommand::escape:
            if (drawingZoom() || drawingCensor() || addingTaps()) {
                if (drawingZoom()) setDrawingZoom(false);
                if (drawingCensor()) setDrawingCensor(false);
                if (addingTaps()) setAddingTaps(false);
                return true;
            }
            if (timelineTool() != TimelineTool::select) {
                setTimelineTool(TimelineTool::select);
                return true;
            }
            return false;
        case KeyCommand::stepBack:
        case KeyCommand::stepForward: {
            if (trayHasFocus) return false;
            const int frames = key.shift() ? 30 : 1;
            stepFrames(*command == KeyCommand::stepBack ? -frames : frames);
            return true;
        }
        case KeyCommand::markIn:
            trimAtPlayhead(true);
            return true;
        case KeyCommand::markOut:
            trimAtPlayhead(false);
            return true;
        case KeyCommand::backOneSecond:
            preview_->pause();
            preview_->seek(std::max(0.0, preview_->time() - 1));
            return true;
        case KeyCommand::pause:
            preview_->pause();
            return true;
        case KeyCommand::play:
            if (!preview_->isPlaying()) preview_->play();
            return true;
        case KeyCommand::selectTool:
            setTimelineTool(TimelineTool::select);
            return true;
        case KeyCommand::bladeTool:
            setTimelineTool(timelineTool() == TimelineTool::blade ? TimelineTool::select : TimelineTool::blade);
            return true;
        case KeyCommand::slipTool:
            setTimelineTool(timelineTool() == TimelineTool::slip ? TimelineTool::select : TimelineTool::slip);
            return true;
        case KeyCommand::toggleSnapping:
            toggleSnapping();
            return true;
    }
    return false;
}

void AppModel::stepFrames(int frames) {
    preview_->pause();
    const double intro = preview_->cardTiming().intro;
    const double lowest = intro >= kCardOverlap ? -(intro - kCardOverlap) : 0;
    const double target = preview_->time() + frames / kStepRate;
    preview_->seek(std::clamp(target, lowest, std::max(lowest, preview_->timelineEnd())));
}

void AppModel::trimAtPlayhead(bool start) {
    const double t = preview_->time();
    checkpoint();
    if (start) {
        preview_->setTrimEnds(t, std::nullopt);
    } else {
        preview_->setTrimEnds(std::nullopt, t);
    }
}

void AppModel::splitAtPlayhead() {
    if (canEdit()) {
        ostrel::EditList list = workingEdits();
        if (list.split(preview_->time())) {
            // Installing the cut: a step for what came before, the items
            // that follow clips moved along, and the preview reloaded.
            checkpoint();
            if (effectsFollowClips()) ripple(workingEdits(), list);
            reload(list);
            return;
        }
        notify("Move the playhead inside a clip to split it (not on a cut or an end).");
        return;
    }
    if (preview_->isStill()) {
        notify("A screenshot has nothing to split. Split works on recordings and on audio clips.");
    } else {
        notify("Open a recording to split it.");
    }
}

}  // namespace nimbalo
