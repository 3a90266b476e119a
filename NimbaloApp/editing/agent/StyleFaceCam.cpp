#include "NimbaloApp/editing/agent/StyleFaceCam.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo::StyleFaceCam {

namespace fs = std::filesystem;
using ostrel::FaceCam;
using ostrel::json::Value;
using StyleKeys::badRequest;
using StyleKeys::clamped;

namespace {

constexpr std::array<std::pair<const char*, FaceCam::Corner>, 4> kCorners = {{
    {"bottom_right", FaceCam::Corner::bottomRight},
    {"bottom_left", FaceCam::Corner::bottomLeft},
    {"top_right", FaceCam::Corner::topRight},
    {"top_left", FaceCam::Corner::topLeft},
}};

Refusal unreadable(const fs::path& file) {
    return badRequest(file.filename().string() + " isn't a video Trevanta can read.");
}

// What a worker found in the movie; the picture and decoder stay behind.
struct Opened {
    bool video = false;
    double duration = 0;
    bool sound = false;
};

struct NewFaceCam {
    ostrel::DeviceTrack track;
    std::optional<ostrel::AudioClip> voice;
};

NewFaceCam faceCamOf(const Movie& movie, Trim trim) {
    const double length = std::max(trim.end - trim.start, 0.5);
    NewFaceCam made{ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Face Cam", movie.file,
                                              std::min(movie.duration, length), trim.start),
                    std::nullopt};
    made.track.face = FaceCam{};
    made.track.linked = false;
    if (movie.sound) {
        ostrel::AudioClip voice;
        voice.url = movie.file;
        voice.lane = ostrel::AudioLane::voice;
        voice.duration = made.track.duration;
        voice.volume = 1;
        made.voice = voice;
    }
    return made;
}

}  // namespace

const AgentArgs::Fields<Keys>& Keys::fields() {
    static const AgentArgs::Fields<Keys> all = {
        AgentArgs::field("face_cam", &Keys::movie),
        AgentArgs::namedField("face_cam_corner", &Keys::corner,
                              [](const std::string& text) -> std::optional<FaceCam::Corner> {
                                  for (const auto& [name, corner] : kCorners)
                                      if (text == name) return corner;
                                  return std::nullopt;
                              }),
        AgentArgs::field("face_cam_size", &Keys::size),
        // Another word is refused rather than read as a circle.
        AgentArgs::namedField("face_cam_shape", &Keys::rounded,
                              [](const std::string& s) {
                                  return s == "rounded" || s == "circle" ? std::optional(s == "rounded") : std::nullopt;
                              }),
    };
    return all;
}

std::optional<fs::path> movieAsked(const Value& args) {
    const auto text = AgentArgs::parse<Keys>(args).movie;
    if (!text || text->empty()) return std::nullopt;
    const fs::path file = *text;
    std::error_code ec;
    if (!fs::exists(file, ec)) throw Refusal("NOT_FOUND", "No video at " + *text + ".");
    if (!ostrel::SafeFs::checkReadable(file, std::numeric_limits<uint64_t>::max()).ok()) throw unreadable(file);
    return file;
}

ostrel::Task<Movie> open(fs::path file, ostrel::Workers& workers, ostrel::CancelToken token) {
    auto work = [file] {
        const auto input = ostrel::MediaInput::load(file, ostrel::MediaInput::defaultStillDuration);
        Opened found;
        if (!input.ok() || input->isStill()) return found;
        found.video = true;
        found.duration = input->duration;
        found.sound = input->asset && input->asset->hasSound();
        return found;
    };
    const Opened opened = co_await ostrel::onWorker(workers, std::move(token), work);
    if (!opened.video || !(opened.duration > ostrel::DeviceTrack::kShortestTrack)) throw unreadable(file);
    co_return Movie{file, opened.duration, opened.sound};
}

void read(const Value& args, const std::optional<Movie>& movie, Trim trim, StyleChanges& out) {
    if (!AgentArgs::sentAny<Keys>(args)) return;
    const Keys keys = AgentArgs::parse<Keys>(args);
    const bool remove = keys.movie && keys.movie->empty();
    const std::optional<FaceCam::Corner> corner = keys.corner;
    const std::optional<float> size =
        keys.size ? std::optional(clamped(*keys.size, double(FaceCam::kMinSize), double(FaceCam::kMaxSize)))
                  : std::nullopt;
    const std::optional<bool> rounded = keys.rounded;
    const std::optional<NewFaceCam> made = movie ? std::optional(faceCamOf(*movie, trim)) : std::nullopt;
    out.push_back({"Face Cam", [remove, made, corner, size, rounded](Features& f) {
                       MultiDevice::FaceCamChange change{remove || made.has_value(), std::nullopt, std::nullopt,
                                                         corner, size, rounded};
                       if (made) change.track = made->track, change.voice = made->voice;
                       f.multiDevice.changeFaceCam(change);
                       if (made && made->voice) f.items.loadAudioInfo(made->voice->url);
                   }});
}

}  // namespace nimbalo::StyleFaceCam
