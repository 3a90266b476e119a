#include "NimbaloApp/documents/FootageAnalyses.h"

#include <QImage>
#include <QLoggingCategory>

#include "NimbaloApp/editing/WorkerReports.h"
#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/analysis/BlankDetection.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/analysis/PrivacyScan.h"
#include "OstrelKit/analysis/RecordedIsland.h"
#include "OstrelKit/media/AudioWaveform.h"
#include "OstrelKit/overlay/TitlePictures.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

FootageBlankFinder& FootageBlankFinder::shared() {
    static FootageBlankFinder finder;
    return finder;
}

ostrel::Result<std::vector<BlankFinder::Blank>, Failure> FootageBlankFinder::find(const ostrel::Footage& footage,
                                                                                   double least) {
    auto found = ostrel::BlankDetection::find(footage, least);
    if (!found) return ostrel::fail(Failure{found.error()});
    std::vector<Blank> blanks;
    blanks.reserve(found->size());
    for (const ostrel::Pause& p : *found) blanks.push_back({p.start, p.end});
    return blanks;
}

FootageActivityFinder& FootageActivityFinder::shared() {
    static FootageActivityFinder finder;
    return finder;
}

ostrel::Result<std::vector<ScreenActivity>, Failure> FootageActivityFinder::find(
    const ostrel::Footage& footage, const TouchFinder::Progress& progress) {
    auto found = ostrel::ActivityDetection::find(footage, progress);
    if (!found) return ostrel::fail(Failure{found.error()});
    return std::move(*found);
}

FrameIslandFinder& FrameIslandFinder::shared() {
    static FrameIslandFinder finder;
    return finder;
}

std::optional<IslandBox> FrameIslandFinder::find(const ostrel::VideoFrame& picture) {
    if (picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
    // BGRA bytes are Qt's ARGB32 on this byte order; the frame is only looked at.
    const QImage image(picture.row(0), picture.width(), picture.height(), picture.bytesPerRow(),
                       QImage::Format_ARGB32);
    const auto island = ostrel::RecordedIsland::find(image);
    if (!island) return std::nullopt;
    return IslandBox{island->width, island->height, island->y};
}

MediaAudioFiles& MediaAudioFiles::shared() {
    static MediaAudioFiles files;
    return files;
}

double MediaAudioFiles::length(const std::filesystem::path& file) { return ostrel::AudioWaveform::length(file); }

std::vector<float> MediaAudioFiles::peaks(const std::filesystem::path& file, int perSecond) {
    return ostrel::AudioWaveform::peaks(file, perSecond);
}

std::optional<std::string> MediaAudioFiles::soundProblem(const std::filesystem::path& file) {
    return ostrel::AudioWaveform::problem(file);
}

std::optional<double> MediaAudioFiles::pictureAspect(const std::filesystem::path& file) {
    return ostrel::TitlePictures::pictureAspect(file);
}

std::optional<ostrel::BeatGrid> MediaAudioFiles::beats(const std::filesystem::path& file, double maxSeconds) {
    auto grid = ostrel::BeatDetection::analyze(file, maxSeconds);
    if (grid) return std::move(*grid);
    qCWarning(documentLog, "reading the beats of %s failed: %s", file.filename().string().c_str(),
              grid.error().description().c_str());
    return std::nullopt;
}

FootageIdleDetector& FootageIdleDetector::shared() {
    static FootageIdleDetector detector;
    return detector;
}

ostrel::Task<IdleDetector::Pauses> FootageIdleDetector::find(ostrel::Footage footage, double minPause,
                                                             std::vector<double> breaks, ostrel::CancelToken token) {
    // The reader stops at its next frame once the caller drops the search.
    const CancelFlag stopping(token);
    auto read = [footage = std::move(footage), minPause, breaks = std::move(breaks), stop = stopping.flag()] {
        return ostrel::IdleDetection::find(footage, minPause, breaks, {}, stop.get());
    };
    auto found = co_await ostrel::onWorker(workers_, token, read);
    if (!found) co_return std::nullopt;
    co_return std::move(*found);
}

FootagePrivacyScanner& FootagePrivacyScanner::shared() {
    static FootagePrivacyScanner scanner;
    return scanner;
}

ostrel::Task<PrivacyScanner::Found> FootagePrivacyScanner::scan(ostrel::Footage footage, Progress progress,
                                                               ostrel::CancelToken token) {
    // The scan stops at its next frame once the caller drops it.
    const CancelFlag stopping(token);
    const ProgressRelay relay([progress = std::move(progress)](double p) {
        if (progress) progress(p);
    });
    auto read = [footage = std::move(footage), stop = stopping.flag(), report = relay.reporter()] {
        return ostrel::PrivacyScan::scan(footage, report, stop.get());
    };
    auto found = co_await ostrel::onWorker(workers_, token, read);
    if (!found) throw found.error();
    co_return std::move(*found);
}

}  // namespace nimbalo
