#pragma once
// The transport row under the stage in the style and share modes: a round
// play/pause button, the scrubber and the time readout (both the timeline's,
// stand-ins here until it brings them), on the canvas's dark surface.
#include <QAbstractButton>
#include <QWidget>

namespace ostrel {
class PreviewQuery;
class PreviewTransport;
}

namespace nimbalo {

class PlayPauseButton final : public QAbstractButton {
public:
    explicit PlayPauseButton(QWidget* parent = nullptr);
    void setPlaying(bool playing);
    bool playing() const { return playing_; }
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void showPlaying(bool playing);

    bool playing_ = false;
};

class PlaybackBar final : public QWidget {
public:
    PlaybackBar(const ostrel::PreviewQuery& query, ostrel::PreviewTransport& transport, QWidget* parent = nullptr);

    // Reads the preview's playing state again.
    void refresh();
    PlayPauseButton* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ostrel::PreviewQuery& query_;
    ostrel::PreviewTransport& transport_;
    PlayPauseButton* button_;
    QWidget* scrubber_;
    QWidget* readout_;
};

}  // namespace nimbalo
