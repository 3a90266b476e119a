#pragma once
// The movie writer: renders every output frame of an export job and encodes
// it as H.264 or HEVC in MPEG-4, or ProRes 4444 with alpha in QuickTime,
// with the job's mixed sound. Several renderers draw frames at once, each
// converting its frames to the encoder's format on its own thread; the
// frames go in order through a short queue to the encoder's thread, and the
// renderers wait when it is full, so no frame is ever dropped. A frame larger
// than 2560x1440 waits as drawn and is converted as the encoder takes it,
// with no other queued and none drawn further ahead.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/ExportStats.h"
#include "OstrelKit/export/FrameConversion.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel {

struct MovieSettings {
    PixelSize size;
    OutputCodec codec = OutputCodec::hevc;
    bool tenBit = false;    // HEVC only
    int64_t bitRate = 0;    // bits a second, kept over any second; ProRes ignores it
    int64_t fps = 60;
    int64_t frameCount = 0;
    bool quickTime = false;  // ProRes goes into QuickTime, the rest into MPEG-4
    bool operator==(const MovieSettings&) const = default;
};

// The writer's settings for a job: size of the preset and shape, frame count
// floor(total x fps), bit rate 0.08 (HEVC) or 0.14 x width x height x fps,
// 2.5 times that in a photographic scene.
MovieSettings movieSettings(const ExportJob& job);
// The bit rate the encoder is asked for, as above; also what size estimates read.
int64_t movieBitRate(OutputCodec codec, PixelSize size, int64_t fps, bool photographic);
// What x265 is told ("x265-params") for an HEVC movie of these settings,
// its workers sized for `cores` (0: all the machine's, x265's own count).
std::string hevcParams(const MovieSettings& settings, int cores = 0);
// What x264 is told ("x264-params") for an H.264 movie of these settings on
// `cores` (0: all the machine's); empty where x264's preset stands.
std::string h264Params(const MovieSettings& settings, int cores = 0);
// The cores the calling thread may run on, 0 when it may run on all of them.
int ownCores();
// Puts each thread of this process that may run off the calling thread's
// cores back onto them, and says how many it moved: x265 pins its workers
// and frame threads to every core of their memory node, whatever the
// process was given.
int confineThreads();

// One movie file being written: frames go in as rendered surfaces (BGRA, or
// RGhA for ten bits) and are converted and encoded on the file's own thread;
// the sound, when there is a mix, is encoded beside them.
class MovieFile {
public:
    // Creates the file (replacing any file there), its encoder and its sound
    // track, and writes the header; `writer` errors.
    static Result<std::unique_ptr<MovieFile>, ExportError> create(const std::filesystem::path& file,
                                                                  const MovieSettings& settings,
                                                                  const AudioMix* audio);
    ~MovieFile();  // an unfinished file is abandoned: sound stopped, queue dropped

    // Waits while the encoder's queue is full, asking `cancelled` every 0.2 ms.
    Result<Ok, ExportError> waitForRoom(const CancelCheck& cancelled);
    // Hands frame number `index` to the encoder; the surface is held until
    // encoded and converted on the encoder's thread.
    Result<Ok, ExportError> append(std::shared_ptr<Surface> frame, int64_t index);
    // The same for a frame converted already, by a converter() of this file.
    Result<Ok, ExportError> append(av::FramePtr picture, int64_t index);
    // A converter of rendered surfaces to this file's encoder format, for
    // another thread; `writer` errors.
    Result<std::unique_ptr<FrameConverter>, ExportError> converter() const;
    // How many of the frames appended are in the file so far.
    int64_t framesWritten() const;
    // Encodes what is queued, waits for the whole sound track and closes the
    // file; `written`, when given, hears framesWritten() grow meanwhile.
    Result<Ok, ExportError> finish(std::chrono::milliseconds soundLimit,
                                   const std::function<void(int64_t)>& written = {});

private:
    struct State;
    explicit MovieFile(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The progress of a movie is told after each frame written, but no more
// often than this.
inline constexpr std::chrono::milliseconds kMovieReportEvery{250};

// Writes job.output. Fails with `writer` when the video is shorter than one
// frame, the encoder or file cannot be made or writing fails, `pixelBuffer`
// when no frame buffer can be had, `cancelled`, or the frame sources' and
// drawing's errors; the engine's RenderError is thrown. What was written is
// left to the caller to remove.
Result<ExportStats, ExportError> writeMovie(const ExportJob& job, const CancelCheck& cancelled);
// The same with the settings given (another size or frame count).
Result<ExportStats, ExportError> writeMovie(const ExportJob& job, const CancelCheck& cancelled,
                                            const MovieSettings& settings);

}  // namespace ostrel
