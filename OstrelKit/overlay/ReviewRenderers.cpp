#include "OstrelKit/overlay/ReviewRenderers.h"

#include <map>
#include <mutex>
#include <tuple>

#include "OstrelKit/overlay/CalloutRenderer.h"
#include "OstrelKit/overlay/CaptionRenderer.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace ostrel::Review {

namespace {

// The label picture's size is all labelRect reads of it, and a label is the
// same picture at every device sample: draw each once.
class LabelSizes {
public:
    std::optional<Picture> operator()(const Title& title, double shortSide, double maxWidth) {
        const Key key{title.text, shortSide, maxWidth};
        {
            std::lock_guard lock(mutex_);
            if (const auto found = sizes_.find(key); found != sizes_.end()) return sized(found->second);
        }
        std::optional<std::pair<uint32_t, uint32_t>> size;
        if (const auto drawn = CalloutRenderer::titlePicture(title, shortSide, maxWidth))
            size = std::pair{drawn->width, drawn->height};
        std::lock_guard lock(mutex_);
        sizes_.emplace(key, size);
        return sized(size);
    }

private:
    // Label titles differ only in their words (CalloutRenderer::labelTitle).
    using Key = std::tuple<std::string, double, double>;
    static std::optional<Picture> sized(const std::optional<std::pair<uint32_t, uint32_t>>& size) {
        if (!size) return std::nullopt;
        return Picture{{}, size->first, size->second};
    }
    std::mutex mutex_;
    std::map<Key, std::optional<std::pair<uint32_t, uint32_t>>> sizes_;
};

// Caption layers by track and frame, pixels dropped: the review reads only
// their places and sizes, and a track drawn once needs no second drawing.
class CaptionPlaces {
public:
    std::vector<OverlayLayer> operator()(const CaptionTrack& track, Size frame) {
        {
            std::lock_guard lock(mutex_);
            for (const Entry& e : entries_)
                if (e.frame == frame && e.track == track) return e.layers;
        }
        std::vector<OverlayLayer> layers = CaptionRenderer::layers(track, frame.width, frame.height, 0);
        for (OverlayLayer& l : layers) l.rgba = {};
        std::lock_guard lock(mutex_);
        if (entries_.size() >= kKept) entries_.erase(entries_.begin());
        entries_.push_back({track, frame, layers});
        return layers;
    }

private:
    static constexpr size_t kKept = 16;
    struct Entry {
        CaptionTrack track;
        Size frame;
        std::vector<OverlayLayer> layers;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace

Measures renderers() {
    Measures m;
    m.titles = std::make_shared<RendererMeasure>();
    auto captions = std::make_shared<CaptionPlaces>();
    m.captionLayers = [captions](const CaptionTrack& track, Size frame) { return (*captions)(track, frame); };
    auto labels = std::make_shared<LabelSizes>();
    m.labelRect = [labels](const Callout& callout, Size frame, const std::vector<Point>& corners, const Rect& screen,
                           double screenAspect) {
        return CalloutRenderer::labelRect(callout, frame, corners, screen, screenAspect,
                                          [labels](const Title& t, double side, double width) {
                                              return (*labels)(t, side, width);
                                          });
    };
    return m;
}

}  // namespace ostrel::Review
