#pragma once
// What the parts of one live preview share: the services and the tasks'
// scope, the playhead and trim the views follow, the loaded recording and
// its player, the renderer, the card settings and the cut. The controller
// owns it; each part holds it by reference and the rest of the others'
// state stays private to them.
#include <QProperty>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/preview/HandedRenderer.h"
#include "OstrelKit/preview/PreviewPorts.h"
#include "OstrelKit/preview/PreviewTimeline.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/EditList.h"

namespace ostrel {

// A failure the preview shows instead of throwing: where it came from and
// its own technical text.
struct PreviewFailure {
    enum class Source : uint8_t { media, background, renderer, render };
    // Why a recording was not opened, for the owner's own sentence.
    enum class Refusal : uint8_t { none, missing, unreadable, tooShort, noPictureSize };
    Source source = Source::render;
    std::string description;
    Refusal refusal = Refusal::none;
    std::filesystem::path file;  // the refused recording (its first file)
    double seconds = 0;          // tooShort: how long it is
    bool operator==(const PreviewFailure&) const = default;
};

using PreviewPicture = std::shared_ptr<const VideoFrame>;

// Thumbnails along a recording: `count`, or about two a second (14 to 60),
// each decoded at the size it is shown. Decodes: any thread.
std::vector<PreviewPicture> previewFilmstrip(const MediaInput& media, std::optional<int> count = std::nullopt);
int previewFilmstripCount(double duration);

struct PreviewState {
    PreviewState(int w, int h, std::shared_ptr<PreviewServices> s) : services(std::move(s)), width(w), height(h) {}

    std::shared_ptr<PreviewServices> services;
    // Every task of the preview; cancelled first in its tear-down.
    TaskScope scope;

    QProperty<double> duration{0};
    QProperty<bool> isPlaying{false};
    QProperty<double> time{0};
    QProperty<double> trimStart{0};
    QProperty<double> trimEnd{0};
    QProperty<std::optional<std::string>> error;
    QProperty<int> width;
    QProperty<int> height;
    QProperty<double> primaryDuration{0};
    QProperty<float> playbackRate{1.0f};

    std::optional<MediaInput> media;
    std::unique_ptr<MoviePlayer> player;
    std::shared_ptr<HandedRenderer> renderer;
    CardSettings cards;
    std::optional<EditList> edits;
    bool clocksWait = false;  // playing, the clocks held for the first frame
    bool clocksHeld = false;  // playing, the clocks held at the playhead by its owner

    // Every change asked to be drawn counts one; a frame carries the count
    // it began at, so a read-back tells a frame of the state now from an older one.
    uint64_t changes = 0;
    // Work under way whose end changes the picture (a load, a background,
    // scene or environment opening, a picture being read for a paused
    // playhead): while any runs, no frame out is of the state pushed.
    int pictureWork = 0;
    // Counts one in a count for as long as it is held (by a task, to its
    // end, cancelled or not).
    class CountedWork {
    public:
        explicit CountedWork(int& count) : count_(&count) { ++*count_; }
        ~CountedWork() {
            if (count_) --*count_;
        }
        CountedWork(CountedWork&& other) noexcept : count_(std::exchange(other.count_, nullptr)) {}
        CountedWork(const CountedWork&) = delete;
        CountedWork& operator=(const CountedWork&) = delete;
        CountedWork& operator=(CountedWork&&) = delete;

    private:
        int* count_;
    };
    CountedWork pictureWorkBegins() { return CountedWork(pictureWork); }

    // The owner's wording of a failure, and the ask for a frame of the state
    // now (drawn on a later turn with whatever else that turn changes).
    std::function<std::string(const PreviewFailure&)> describe;
    std::function<void()> redraw;

    Scheduler& clock() const { return services->scheduler(); }
    Workers& workers() const { return services->workers(); }
    Workers& pushWorkers() const { return services->pushWorkers(); }
    PreviewTimeline timeline() const {
        return {duration.value(), trimStart.value(), trimEnd.value(), primaryDuration.value(), cards};
    }
    bool clocksRun() const { return isPlaying.value() && !clocksWait && !clocksHeld; }
    void renderCurrent() const {
        if (redraw) redraw();
    }
    void showFailure(const PreviewFailure& failure) {
        error = describe ? describe(failure) : failure.description;
    }
    void showFailure(PreviewFailure::Source source, std::string description) {
        showFailure(PreviewFailure{source, std::move(description), PreviewFailure::Refusal::none, {}, 0});
    }
};

}  // namespace ostrel
