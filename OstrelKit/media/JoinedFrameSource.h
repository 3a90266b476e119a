#pragma once
// Frames of a joined recording by joined source time: finds the clip playing
// then and asks that clip's file for its frame. Readers stay open across
// calls so that playing forward decodes every frame once. Owned and used by
// one thread at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/Time.h"
#include "OstrelKit/media/FrameReader.h"
#include "OstrelKit/media/JoinedAsset.h"

namespace ostrel {

namespace media {
using base::kTimeTolerance;

// Index of the piece playing at `t` among pieces laid end to end (sorted by
// `at`, not empty): a time within the tolerance of a start belongs to that
// piece; times before the first or after the last belong to those.
template <class Piece>
size_t pieceAt(const std::vector<Piece>& pieces, double t) {
    size_t lo = 0, hi = pieces.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (pieces[mid].at <= t + kTimeTolerance) lo = mid + 1;
        else hi = mid;
    }
    return lo == 0 ? 0 : lo - 1;
}

// Time inside a range [start, start + length) for an offset into it; the end
// itself shows the range's last frame, not the one after it.
double inside(double start, double length, double offset);
}  // namespace media

class JoinedFrameSource {
public:
    // `reading`: how the clips' readers will be asked, which sets their
    // decoders' threads; `longestSide`: the most a movie's frame is read at
    // on its longer side (0: its file's size); `into`: the pool its movie
    // frames are converted into (FrameReader::open).
    explicit JoinedFrameSource(JoinedAsset asset, av::Reading reading = av::Reading::stream, int longestSide = 0,
                               std::shared_ptr<SurfacePool> into = nullptr)
        : asset_(std::move(asset)), reading_(reading), longestSide_(longestSide), into_(std::move(into)) {}

    const JoinedAsset& asset() const { return asset_; }

    // The frame showing at joined source time `time`, in the stored
    // orientation. Times before or after the asset show its first or last
    // frame. Errors are those of opening and decoding the clip's file.
    Result<std::shared_ptr<const VideoFrame>, ExportError> frameAt(double time);

    // The same frame before any conversion (a movie's as decoded, a
    // picture's as BGRA) with what tells it from the next: the same `source`
    // and `time` is the same frame. Valid until the next call.
    struct Decoded {
        const AVFrame* picture = nullptr;
        const void* source = nullptr;
        double time = 0;
    };
    Result<Decoded, ExportError> decodedAt(double time);

    int seeks() const;  // seeks of the open readers

private:
    Result<FrameReader*, ExportError> reader(const std::filesystem::path& file);
    Result<std::shared_ptr<const VideoFrame>, ExportError> still(const std::filesystem::path& file);

    struct OpenReader {
        std::filesystem::path file;
        std::unique_ptr<FrameReader> reader;
        uint64_t used = 0;
    };
    struct Still {
        std::filesystem::path file;
        std::shared_ptr<const VideoFrame> frame;
        uint64_t used = 0;
    };

    JoinedAsset asset_;
    av::Reading reading_;
    int longestSide_;
    std::shared_ptr<SurfacePool> into_;
    std::vector<OpenReader> readers_;
    std::vector<Still> stills_;
    uint64_t clock_ = 0;
};

}  // namespace ostrel
