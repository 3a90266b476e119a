#pragma once
// Small pictures for the timeline's cover and device rows, read from their
// files on a worker one after another. Only a complete set of the newest
// request replaces the shown one, so a cancelled or outdated load never
// leaves the row with half of its pictures. Interface thread only; the
// reading runs on the workers given.
#include <QImage>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "NimbaloApp/editing/devices/CoverSpans.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

// The picture of `file` at `time` seconds, within `maxSide` either way with
// its shape kept; a still picture is itself at any time. None when it cannot
// be read. Blocks.
std::optional<QImage> readRowPicture(const std::filesystem::path& file, double time, int maxSide = 240);

using RowPictureRead = std::function<std::optional<QImage>(const std::filesystem::path&, double)>;

template <class Key>
class RowPictures {
public:
    struct Want {
        Key key;
        std::filesystem::path file;
        double time = 0;
        bool operator==(const Want&) const = default;
    };
    using Done = std::function<void(std::map<Key, QImage>)>;

    RowPictures(ostrel::Workers& workers, RowPictureRead read, Done done)
        : workers_(workers), read_(std::move(read)), done_(std::move(done)) {}
    ~RowPictures() { scope_.cancel(); }
    RowPictures(const RowPictures&) = delete;
    RowPictures& operator=(const RowPictures&) = delete;

    // Loads `wants` in order unless they are what was asked last; a picture
    // that fails is left out. Nothing wanted gives an empty set at once.
    void request(std::vector<Want> wants) {
        if (asked_ && *asked_ == wants) return;
        asked_ = wants;
        scope_.keep(run(latest_.begin(), std::move(wants)));
    }
    const std::optional<std::vector<Want>>& asked() const { return asked_; }

private:
    ostrel::Task<> run(ostrel::LatestWork::Ticket ticket, std::vector<Want> wants) {
        std::map<Key, QImage> result;
        for (const auto& w : wants) {
            auto work = [read = read_, file = w.file, time = w.time] { return read(file, time); };
            std::optional<QImage> picture = co_await ostrel::onWorker(workers_, ticket.token, work);
            if (picture && !picture->isNull()) result.emplace(w.key, std::move(*picture));
        }
        if (latest_.isCurrent(ticket)) done_(std::move(result));
    }

    ostrel::Workers& workers_;
    RowPictureRead read_;
    Done done_;
    std::optional<std::vector<Want>> asked_;
    ostrel::TaskScope scope_;
    ostrel::LatestWork latest_{scope_};
};

namespace coverrow {

// The pictures a cover row wants: one per span, keyed by the span's start
// rounded to 0.01, read 0.3 s after the cover recording's time of that
// start. `edits` maps timeline to source time; without it the recording of
// `sourceDuration` seconds plays straight.
std::vector<RowPictures<double>::Want> pictureWants(const std::filesystem::path& cover, double offset,
                                                    const std::vector<CoverSpan>& spans,
                                                    const std::optional<ostrel::EditList>& edits,
                                                    double sourceDuration);

}  // namespace coverrow

namespace devicerow {

// One poster per clip: the clip's own first frame, at its source start.
std::vector<RowPictures<ostrel::Uuid>::Want> posterWants(const std::vector<ostrel::DeviceTrack>& tracks);

}  // namespace devicerow

}  // namespace nimbalo
