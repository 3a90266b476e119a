#pragma once
// Shows one live preview: paints the preview's latest frame aspect-fit on
// black, tells the preview once a frame is painted (a load's playback waits
// for its first), and drives its frame loop with a frame timer while shown. Several
// widgets may show the same preview; the one that hosts the preview's
// frames ticks it, so it is ticked once per refresh however many show it.
// The preview outlives the widgets that show it.
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "OstrelKit/preview/IPreview.h"

namespace nimbalo {

class PreviewWidget : public QWidget {
public:
    // The refresh period of the frame timer, in milliseconds.
    static constexpr int kPeriodMs = 16;

    explicit PreviewWidget(ostrel::IPreview& preview, QWidget* parent = nullptr);
    ~PreviewWidget() override;

    // Whether this widget receives the preview's frames and ticks it.
    bool hostsPreview() const;
    // One refresh, as the frame timer runs it.
    void step();
    // How many times this widget ticked the preview.
    int ticks() const { return ticks_; }
    bool timerRunning() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void adopt();

    ostrel::IPreview& preview_;
    QTimer timer_;
    int ticks_ = 0;
};

}  // namespace nimbalo
