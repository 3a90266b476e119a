#pragma once
// The band of thumbnails behind a video recording's clips: tiles of one
// width, each showing the thumbnail at the place of its centre, in one
// pass. Before the thumbnails arrive it shows empty tiles. Takes no clicks.
#include <QImage>
#include <QWidget>
#include <vector>

namespace nimbalo {

class Filmstrip : public QWidget {
public:
    explicit Filmstrip(QWidget* parent = nullptr);
    void setFrames(std::vector<QImage> frames);
    const std::vector<QImage>& frames() const { return frames_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QImage> frames_;
};

}  // namespace nimbalo
