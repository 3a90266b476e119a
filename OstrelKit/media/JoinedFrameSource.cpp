#include "OstrelKit/media/JoinedFrameSource.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/media/MediaInput.h"

namespace ostrel {

namespace {
// A file is kept open while playing moves between a few clips; pictures are
// kept decoded the same way.
constexpr size_t kOpenReaders = 3;
constexpr size_t kKeptStills = 2;

// Index of the least recently used entry.
template <class T>
size_t oldest(const std::vector<T>& items) {
    return size_t(std::min_element(items.begin(), items.end(),
                                   [](const T& a, const T& b) { return a.used < b.used; }) -
                  items.begin());
}
}  // namespace

double media::inside(double start, double length, double offset) {
    if (std::isnan(offset)) offset = 0;
    const double local = std::clamp(offset, 0.0, std::max(0.0, length - 2 * kTimeTolerance));
    return start + local;
}

Result<std::shared_ptr<const VideoFrame>, ExportError> JoinedFrameSource::frameAt(double time) {
    if (asset_.video.empty()) return fail(ExportError::noVideoTrack());
    const JoinedPiece& piece = asset_.video[media::pieceAt(asset_.video, time)];
    if (piece.still) return still(piece.file);
    auto r = reader(piece.file);
    if (!r) return fail(r.error());
    return (*r)->frameAt(media::inside(piece.sourceIn, piece.length, time - piece.at));
}

Result<JoinedFrameSource::Decoded, ExportError> JoinedFrameSource::decodedAt(double time) {
    if (asset_.video.empty()) return fail(ExportError::noVideoTrack());
    const JoinedPiece& piece = asset_.video[media::pieceAt(asset_.video, time)];
    if (piece.still) {
        auto frame = still(piece.file);
        if (!frame) return fail(frame.error());
        const VideoFrame* f = frame->get();
        return Decoded{const_cast<VideoFrame*>(f)->picture(), f, 0};
    }
    auto r = reader(piece.file);
    if (!r) return fail(r.error());
    auto decoded = (*r)->decodedAt(media::inside(piece.sourceIn, piece.length, time - piece.at));
    if (!decoded) return fail(decoded.error());
    return Decoded{decoded->picture, *r, decoded->time};
}

int JoinedFrameSource::seeks() const {
    int n = 0;
    for (const auto& r : readers_) n += r.reader->seeks();
    return n;
}

Result<FrameReader*, ExportError> JoinedFrameSource::reader(const std::filesystem::path& file) {
    ++clock_;
    for (auto& r : readers_)
        if (r.file == file) {
            r.used = clock_;
            return r.reader.get();
        }
    auto opened = FrameReader::open(file, reading_, longestSide_, into_);
    if (!opened) return fail(opened.error());
    if (readers_.size() >= kOpenReaders) readers_.erase(readers_.begin() + ptrdiff_t(oldest(readers_)));
    readers_.push_back({file, std::move(*opened), clock_});
    return readers_.back().reader.get();
}

Result<std::shared_ptr<const VideoFrame>, ExportError> JoinedFrameSource::still(const std::filesystem::path& file) {
    ++clock_;
    for (auto& s : stills_)
        if (s.file == file) {
            s.used = clock_;
            return s.frame;
        }
    auto picture = MediaInput::loadImage(file);
    if (!picture) return fail(picture.error());
    auto turned = turnedCounterclockwise(std::move(*picture), asset_.stillTurns);
    if (stills_.size() >= kKeptStills) stills_.erase(stills_.begin() + ptrdiff_t(oldest(stills_)));
    stills_.push_back({file, turned, clock_});
    return turned;
}

}  // namespace ostrel
