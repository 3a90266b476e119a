#pragma once
// The header's middle: back to the start, a frame back, play or pause (its
// context menu the preview speeds), a frame on, the time, the preview speed
// and the "Note" button, which becomes the working note's chip with its stop.
// Follows the preview through `refresh`, the notes by itself.
#include <QColor>
#include <QWidget>
#include <optional>
#include <tuple>
#include <vector>

#include "NimbaloApp/kit/Watches.h"

class QLabel;
class QToolButton;

namespace nimbalo {

struct Features;
class AxisPreview;
class TimeReadout;

class Transport : public QWidget {
public:
    Transport(Features& features, AxisPreview& preview, QWidget* parent = nullptr);
    void refresh();

    // Its variants for a narrow header, the fullest first: everything; the
    // time without the length; without the preview speed and the note
    // button; without the frame steps; without back to the start. A working
    // note's chip shows in each.
    static constexpr int kVariants = 5;
    std::vector<double> widths() const;
    void choose(int variant);
    int chosen() const { return chosen_; }

    QToolButton* start() const { return start_; }
    QToolButton* previousFrame() const { return previous_; }
    QToolButton* play() const { return play_; }
    QToolButton* nextFrame() const { return next_; }
    QToolButton* speed() const { return speed_; }
    QToolButton* note() const { return note_; }
    // The working note's chip, its text and its stop.
    QWidget* noteChip() const { return chip_; }
    QLabel* noteStatus() const { return chipText_; }
    QToolButton* noteStop() const { return chipStop_; }

private:
    Features& f_;
    AxisPreview& preview_;
    QToolButton* start_;
    QToolButton* previous_;
    QToolButton* play_;
    QToolButton* next_;
    TimeReadout* readout_;
    QToolButton* speed_;
    QToolButton* note_;
    QWidget* chip_;
    QLabel* chipText_;
    QToolButton* chipStop_;
    Watches watches_;
    int chosen_ = 0;
    // Which items the variant shows.
    struct Shown {
        bool start, steps, total, speed, note;
    };
    static Shown shownIn(int variant);
    // Playing, the rate and the colours the controls were last dressed for:
    // a refresh that finds them unchanged (each playhead move) restyles nothing.
    std::optional<std::tuple<bool, float, QRgb, QRgb, QRgb>> shown_;
    void step(bool forward);
    void showNote();
};

}  // namespace nimbalo
