#pragma once
// What the editing operations need of the window and of the analyses besides
// the preview port and the window's Prompter: points on the canvas and the
// slow readers of audio files, beats and private text. The application hands
// in real ones; tests hand in fakes. None set: the operation behaves as if
// the answer were "nothing".
#include <atomic>
#include <exception>
#include <memory>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/analysis/BeatDetection.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

// Points of the preview picture at the current frame.
class CanvasPoints {
public:
    using Point = std::pair<double, double>;
    virtual ~CanvasPoints() = default;
    // Focus value of the scene point under a preview point; none without a renderer.
    virtual std::optional<float> focusAt(float x, float y) = 0;
    // The recorded screen's point shown at a preview point; none off the screen.
    virtual std::optional<Point> screenPoint(double x, double y) = 0;
    // Where a recorded screen point sits in the output frame at a timeline time; none out of view.
    virtual std::optional<Point> framePoint(double at, double x, double y) = 0;
};

// Reads of audio files. Each may block: the model calls length, peaks and
// beats on a worker thread, so they must not touch the interface.
class AudioFiles {
public:
    virtual ~AudioFiles() = default;
    virtual double length(const std::filesystem::path& file) = 0;
    virtual std::vector<float> peaks(const std::filesystem::path& file, int perSecond) = 0;
    // Why the file's sound cannot be played (words after "can't be used as a sound: "); none when it can.
    virtual std::optional<std::string> soundProblem(const std::filesystem::path& file) = 0;
    virtual std::optional<double> pictureAspect(const std::filesystem::path& file) = 0;
    // Beat analysis; none for music without a steady beat.
    virtual std::optional<ostrel::BeatGrid> beats(const std::filesystem::path& file, double maxSeconds) = 0;
};

// Finds the pauses of a footage: stretches without visible change at least
// `minPause` long, split at the break times (recording seconds); none when
// the search failed. Cancelling `token` stops the search and ends the await.
class IdleDetector {
public:
    using Pauses = std::optional<std::vector<ostrel::Pause>>;
    virtual ~IdleDetector() = default;
    virtual ostrel::Task<Pauses> find(ostrel::Footage footage, double minPause, std::vector<double> breaks,
                                      ostrel::CancelToken token) = 0;
};

// The private-info scan of a footage: the areas found, or the error the scan
// failed with thrown. Progress arrives on the interface thread. Cancelling
// `token` stops the scan at its next frame and ends the await at once.
class PrivacyScanner {
public:
    using Progress = std::function<void(double)>;
    using Found = std::vector<ostrel::Censor>;
    virtual ~PrivacyScanner() = default;
    virtual ostrel::Task<Found> scan(ostrel::Footage footage, Progress progress, ostrel::CancelToken token) = 0;
};

}  // namespace nimbalo
