#pragma once
// The loudness peaks of an audio file as thin vertical bars, all in one path
// filled once: the audio clip bar draws it over each clip, and the layer
// below shows it on its own where a row wants a waveform as a widget.
#include <QColor>
#include <QPainterPath>
#include <QWidget>
#include <vector>

#include "NimbaloApp/timeline/WaveformColumns.h"

class QPainter;

namespace nimbalo {

class Waveform : public QWidget {
public:
    explicit Waveform(QWidget* parent = nullptr);

    // The peaks are copied: the widget outlives no one's list.
    void set(std::vector<float> peaks, const WaveformInput& in, QColor colour);

    // Every column of `in` in a `width` × `height` box, as one path.
    static QPainterPath path(const WaveformInput& in, double width, double height);
    // Fills the path once into `box`, antialiased, non-zero winding.
    static void paint(QPainter& p, const QRectF& box, const WaveformInput& in, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<float> peaks_;
    WaveformInput in_;
    QColor colour_;
};

}  // namespace nimbalo
