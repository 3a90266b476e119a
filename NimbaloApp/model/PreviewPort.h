#pragma once
// What the window's model needs of its live preview: the trim and still
// state a snapshot reads, the few calls a restore makes, and one hook per
// written field. The application adapts its preview controller to this; tests
// record it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/ModelField.h"
#include "OstrelKit/analysis/Censor.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/project/Footage.h"
#include "OstrelKit/timeline/TouchSet.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

class AppModel;
struct Failure;

class PreviewPort {
public:
    virtual ~PreviewPort() = default;

    // ---- read by snapshots
    virtual double trimStart() const = 0;
    virtual double trimEnd() const = 0;
    virtual double duration() const = 0;
    virtual bool isStill() const = 0;
    virtual double stillDuration() const = 0;
    // Called whenever the trim, the duration or the still state changes, so
    // the undo watch sees preview-held project state change too.
    virtual void setTimingObserver(std::function<void()> observer) = 0;

    // ---- driven by the model
    virtual void setStillDuration(double seconds) = 0;
    virtual void setTrim(double start, double end) = 0;
    virtual void pause() = 0;
    // Loads a cut of the footage; `done` runs once the preview has reloaded
    // (perhaps before this returns).
    virtual void loadCut(const ostrel::Footage& footage, const ostrel::EditList& edits,
                         std::function<void()> done) = 0;
    // A model field was written; the preview takes the value from the model.
    virtual void pushed(ModelField field, const AppModel& model) = 0;
    // How the preview words its errors.
    virtual void setErrorDescriber(std::function<std::string(const Failure&)> describe) = 0;

    // ---- loading, playback and the playhead (loads, keys and Split)
    using Picture = std::shared_ptr<const ostrel::VideoFrame>;
    using Loaded = std::function<void(bool loaded)>;
    // Loads one movie or picture, or the clips of a footage, with an optional
    // cut; `done` answers whether it loaded (perhaps before this returns).
    virtual void loadFile(const std::filesystem::path& file, Loaded done) = 0;
    virtual void loadFootage(const ostrel::Footage& footage, const std::optional<ostrel::EditList>& edits,
                             Loaded done) = 0;
    // Length of the first clip alone; the recording's displayed pixel size
    // (0 by 0 when nothing is loaded).
    virtual double primaryDuration() const = 0;
    virtual double videoWidth() const = 0;
    virtual double videoHeight() const = 0;
    // Upright pictures at timeline times, within maxSize on each side; one
    // answer per time, none where a picture cannot be read.
    virtual void videoFrames(const std::vector<double>& times, int maxSize,
                             std::function<void(std::vector<Picture>)> done) = 0;
    virtual void setTouches(const ostrel::TouchSet& touches) = 0;
    virtual void setCensors(const std::vector<ostrel::CensorRegion>& regions) = 0;
    // Either end may be left as it is.
    virtual void setTrimEnds(std::optional<double> start, std::optional<double> end) = 0;
    virtual double time() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool reduceMotion() const = 0;
    virtual void play() = 0;
    virtual void togglePlay() = 0;
    virtual void seek(double t) = 0;
    virtual void showSettled() = 0;
    // Length of the opening card (0 when none is shown) and the last timeline time.
    virtual double introLength() const = 0;
    virtual double timelineEnd() const = 0;
};

// The owning document, as the model reaches it: the change mark and the window.
class DocumentLink {
public:
    virtual ~DocumentLink() = default;
    virtual void updateChangeCount() = 0;
    virtual void refreshWindow() = 0;
};

}  // namespace nimbalo
