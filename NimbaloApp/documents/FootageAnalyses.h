#pragma once
// The analyses the editor's windows reach through their ports, over the
// frame and sound readers of the media layer: blank screens, screen
// activity, the status-bar island, pauses, the private-text scan and the
// readers of music files. The blocking ones are called on a worker by the
// model; the pause search and the privacy scanner are tasks that run their
// own work on a worker and answer on the interface thread.
#include "NimbaloApp/model/EditingPorts.h"
#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/editing/scans/ScanPorts.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class FootageBlankFinder final : public BlankFinder {
public:
    static FootageBlankFinder& shared();
    ostrel::Result<std::vector<Blank>, Failure> find(const ostrel::Footage& footage, double least) override;
};

class FootageActivityFinder final : public ActivityFinder {
public:
    static FootageActivityFinder& shared();
    ostrel::Result<std::vector<ScreenActivity>, Failure> find(const ostrel::Footage& footage,
                                                              const TouchFinder::Progress& progress) override;
};

// Finds the island on a BGRA frame, as fractions of the picture.
class FrameIslandFinder final : public IslandFinder {
public:
    static FrameIslandFinder& shared();
    std::optional<IslandBox> find(const ostrel::VideoFrame& picture) override;
};

// Lengths, peaks and beats of sound files; the aspect of picture files.
class MediaAudioFiles final : public AudioFiles {
public:
    static MediaAudioFiles& shared();
    double length(const std::filesystem::path& file) override;
    std::vector<float> peaks(const std::filesystem::path& file, int perSecond) override;
    std::optional<std::string> soundProblem(const std::filesystem::path& file) override;
    std::optional<double> pictureAspect(const std::filesystem::path& file) override;
    // A file that cannot be read has no beat either; its error goes to the log.
    std::optional<ostrel::BeatGrid> beats(const std::filesystem::path& file, double maxSeconds) override;
};

// Each search reads the footage on a worker, for as long as its caller awaits it.
class FootageIdleDetector final : public IdleDetector {
public:
    explicit FootageIdleDetector(ostrel::Workers& workers = ostrel::Workers::shared()) : workers_(workers) {}

    static FootageIdleDetector& shared();

    ostrel::Task<Pauses> find(ostrel::Footage footage, double minPause, std::vector<double> breaks,
                              ostrel::CancelToken token) override;

private:
    ostrel::Workers& workers_;
};

// Each scan reads the footage on a worker, for as long as its caller awaits it.
class FootagePrivacyScanner final : public PrivacyScanner {
public:
    explicit FootagePrivacyScanner(ostrel::Workers& workers = ostrel::Workers::shared()) : workers_(workers) {}

    static FootagePrivacyScanner& shared();

    ostrel::Task<Found> scan(ostrel::Footage footage, Progress progress, ostrel::CancelToken token) override;

private:
    ostrel::Workers& workers_;
};

}  // namespace nimbalo
