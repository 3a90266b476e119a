#pragma once
// The bar of one audio clip on its row: its waveform, fades, the beats of a
// music clip, its name and whether it loops. A click selects it (Shift or
// Command toggles it in the selection), a drag moves it with snapping, a
// drag of either edge trims it, and a right-click offers its menu. A drag
// changes only the bar's own drag state; its end is one change of the
// model, and so one undo step.
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/kit/MenuSpec.h"
#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/timeline/AudioBarLayout.h"
#include "NimbaloApp/timeline/AudioMoves.h"
#include "NimbaloApp/timeline/TimelineScale.h"
#include "OstrelKit/timeline/AudioSettings.h"

namespace nimbalo {

struct Features;
class AxisPreview;
class Modifiers;

// What the audio rows take from the window besides the model and preview.
struct AudioPorts {
    CursorStack* cursors = nullptr;        // none: the widgets' own cursors
    const Modifiers* modifiers = nullptr;  // none: the keyboard's state, Option as Alt
    std::function<bool()> recordingSound;  // whether the recording has sound; none: it has not
};

class AudioClipBar : public QWidget {
public:
    enum class Grab { move, leading, trailing };

    AudioClipBar(Features& features, AxisPreview& preview, AudioPorts ports, QWidget* parent = nullptr);

    // The model's copy of the clip, and where its row lies in the parent.
    void setClip(const ostrel::AudioClip& clip);
    void setScale(const TimelineScale& scale, double rowY);
    // A switched-off lane's clips draw at 0.4.
    void setDimmed(bool dimmed);
    bool dimmed() const { return dimmed_; }
    const ostrel::AudioClip& clip() const { return clip_; }
    const audiobar::Drag& drag() const { return drag_; }
    // Where the bar lies now, with the drag's shifts; x is the parent's.
    audiobar::Geometry bar() const;
    bool selected() const;
    // Beat ticks: a music clip with a beat grid, no drag under way.
    bool showsTicks() const;
    std::optional<std::string> shownName() const { return audiobar::name(clip_, bar().width); }
    std::vector<MenuSpec> menu() const;

    // The gestures, as the events call them (tests drive them directly).
    Grab grabAt(double x) const;
    void click();
    void dragChanged(Grab grab, double dx);
    void dragEnded(Grab grab, double dx);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Press {
        Grab grab;
        QPointF at;  // global
        bool started = false;
    };
    Features& f_;
    AxisPreview& preview_;
    AudioPorts ports_;
    ostrel::AudioClip clip_;
    TimelineScale scale_;
    double rowY_ = 0;
    bool dimmed_ = false;
    audiobar::Drag drag_;
    std::optional<Press> press_;
    CursorClaim resize_;

    double length() const;
    double maxTrimLength(const ostrel::AudioClip& clip) const;
    audiomove::MoveContext moveContext() const;
    void place();
    void reread();
};

}  // namespace nimbalo
