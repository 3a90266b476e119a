#pragma once
// The audio area of the timeline: one 24-point row for each lane that holds
// clips (music, voice, effects from the top), each clip a bar at its time;
// with no clip anywhere, one row offering to add music, a voice-over or a
// sound. A switched-off lane's clips are dimmed but still edited; a locked
// lane's take no pointer at all. The widget spans the scale's width from
// time 0 and the audio rows of the panel's row list.
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "NimbaloApp/timeline/PanelLayout.h"
#include "NimbaloApp/timeline/TimelineScale.h"
#include "NimbaloApp/timeline/widgets/AudioClipBar.h"
#include "OstrelKit/platform/Uuid.h"

class QToolButton;

namespace nimbalo {

class AudioTrack : public QWidget {
public:
    AudioTrack(Features& features, AxisPreview& preview, AudioPorts ports = {}, QWidget* parent = nullptr);

    // The scale and the panel's audio rows (their y from the content's top);
    // the widget's own top is the first row's.
    void lay(const TimelineScale& scale, const std::vector<PanelRow>& rows);
    // The content's audio track: found among `surface`'s children or made
    // there, laid from the audio rows of `rows` and moved so time 0 of its
    // first row lies at `origin` plus that row's y; `ports` go to a track made here.
    static AudioTrack* place(QWidget* surface, Features& features, AxisPreview& preview, const TimelineScale& scale,
                             const std::vector<PanelRow>& rows, QPoint origin, AudioPorts ports = {});
    // Re-reads the model's clips; runs on its own after each change.
    void refresh();

    // The bars, in the order of the model's clips.
    std::vector<AudioClipBar*> bars() const;
    AudioClipBar* bar(const ostrel::Uuid& id) const;
    // The add row's menu button; hidden while some lane holds a clip.
    QToolButton* addButton() const { return add_; }
    // The top of each lane's row, in this widget.
    double rowTop(size_t index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Features& f_;
    AxisPreview& preview_;
    AudioPorts ports_;
    TimelineScale scale_;
    std::vector<double> rowTops_;
    std::vector<ostrel::AudioLane> lanes_;
    std::map<ostrel::Uuid, AudioClipBar*> bars_;
    std::vector<ostrel::Uuid> order_;
    QToolButton* add_;
    std::shared_ptr<void> following_;

    void resizeToRows();
    // The add row's label in the secondary style of the palette it sits on.
    void restyleAdd();
};

}  // namespace nimbalo
