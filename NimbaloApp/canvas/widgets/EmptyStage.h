#pragma once
// The back layer of the start screen: the window's device in its current
// look, background colours and output shape, rendered by the engine off the
// interface thread once those held still for 0.12 s, fitted into the space
// with 28 points around it and rounded corners. Until the first picture
// comes (a first render on a cold cache takes seconds) the stage shows its
// background colours in the picture's place. It takes no clicks.
#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

#include "NimbaloApp/canvas/EmptyStageRender.h"
#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

struct Features;
class ReduceMotion;

class EmptyStage final : public QWidget {
public:
    // `make` none: the window's picture renderers (else the engine's).
    EmptyStage(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr,
               EmptyStageRender::RendererMaker make = {});
    ~EmptyStage() override;

    const std::optional<QImage>& image() const { return image_; }
    const EmptyStageRender& render() const { return *render_; }
    // Where the picture is drawn in this view; empty without one.
    QRectF pictureRect() const;
    // Where the picture will be drawn, for the output shape now.
    QRectF stageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Features& window_;
    ReduceMotion* reduceMotion_;
    std::optional<QImage> image_;
    std::unique_ptr<EmptyStageRender> render_;
    Watches watches_;
    double fadeFrom_ = 0;  // when the picture came (or went)
    std::optional<QImage> leaving_;  // fading out
    std::optional<TaskHandle> frame_;

    void landed(std::optional<QImage> picture);
    double fade() const;
    void step();
};

}  // namespace nimbalo
