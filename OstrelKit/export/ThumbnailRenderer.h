#pragma once
// Small pictures of the device scene for the tiles of the editing window:
// the project's look under a motion preset at a chosen time. It owns its own
// engine renderer, with the recording's poster frame (or a made-up phone
// screen) on the device, and keeps the pictures by preset and time until the
// next configuration. Used on the interface thread; each picture is rendered
// synchronously. Nothing here throws: a picture that cannot be made is none.
#include <QImage>
#include <QProperty>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/RenderSettings.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"
#include "OstrelBindings/Surface.h"

namespace ostrel {

class ThumbnailRenderer {
public:
    // Makes the engine renderer; throws as FrameRenderer's constructor does.
    // Tests put a recording double in its place.
    using RendererFactory = std::function<std::unique_ptr<FrameRendererProtocol>(const RenderSettings&)>;
    // Readies the device frame a style's device model names, before the
    // renderer that shows it is made.
    using FramePreparer = std::function<void(const std::string& deviceModel)>;

    // Pictures of width x height pixels; not configured yet. Without a
    // factory it makes FrameRenderers.
    ThumbnailRenderer(int width, int height, RendererFactory factory = {}, FramePreparer prepareFrame = {});
    ~ThumbnailRenderer();
    ThumbnailRenderer(const ThumbnailRenderer&) = delete;
    ThumbnailRenderer& operator=(const ThumbnailRenderer&) = delete;

    // A new screen (the poster, or placeholderScreen() for a null picture),
    // background and look: an empty cache and one more generation; a new
    // renderer unless only the look differs from the one it has.
    // A palette of exactly two colours gives the background's top and bottom.
    void configure(const QImage& poster, const std::vector<Rgb>& palette, const Style& style);

    // The scene under `preset` at `seconds`; with `cached`, from and into the
    // cache. Before any configuration, configures with the placeholder
    // screen, no palette and the default look. None when the renderer,
    // a surface or the render fails, or for a time that is not finite.
    std::optional<QImage> image(MotionPreset preset, double seconds, bool cached);

    // The made-up phone screen: 390 x 844, a headline bar, four list cards
    // and a bottom bar.
    static QImage placeholderScreen();

    // "<preset's case name>-<whole milliseconds, truncated>"; none for a time
    // whose milliseconds do not fit 64 bits.
    static std::optional<std::string> cacheKey(MotionPreset preset, double seconds);

    // Raised by one at the end of every configuration; observable.
    int generation() const { return generation_.value(); }
    QBindable<int> bindableGeneration() { return QBindable<int>(&generation_); }
    // A renderer configured in another's place counts on from its generations.
    void countOnFrom(const ThumbnailRenderer& replaced) { generation_ = replaced.generation() + generation(); }

    // Renderers made from now on draw on the pictures' device
    // (RenderSettings::picturesDevice), not beside the preview's: for ones
    // made and let go in batches (cards), not the window's long-lived ones.
    void drawOnPicturesDevice() { picturesDevice_ = true; }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    RendererFactory factory_;
    FramePreparer prepareFrame_;
    bool picturesDevice_ = false;
    std::unique_ptr<FrameRendererProtocol> renderer_;
    std::optional<RenderSettings> made_;  // what renderer_ was made with, its look since
    std::unique_ptr<Surface> input_;
    std::unique_ptr<Surface> output_;
    std::map<std::string, QImage> cache_;
    QProperty<int> generation_{0};
};

}  // namespace ostrel
