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

std::optional<fs::path> movieAsked(const Value& args) {
    const auto text = AgentArgs::text(args, "face_cam");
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
    static constexpr const char* keys[] = {"face_cam", "face_cam_corner", "face_cam_size", "face_cam_shape"};
    if (!args.is_object() || std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return args.contains(k); }))
        return;
    const auto asked = AgentArgs::text(args, "face_cam");
    const bool remove = asked && asked->empty();
    std::optional<FaceCam::Corner> corner;
    if (const auto text = AgentArgs::text(args, "face_cam_corner")) {
        const auto found = std::find_if(kCorners.begin(), kCorners.end(), [&](const auto& c) { return *text == c.first; });
        if (found == kCorners.end()) throw AgentArgs::unlisted(StyleKeys::kStyleTool, "face_cam_corner");
        corner = found->second;
    }
    const auto sized = AgentArgs::number(args, "face_cam_size");
    const std::optional<float> size =
        sized ? std::optional(clamped(*sized, double(FaceCam::kMinSize), double(FaceCam::kMaxSize))) : std::nullopt;
    // Another word is refused rather than read as a circle.
    const std::optional<bool> rounded =
        AgentArgs::choice(args, StyleKeys::kStyleTool, "face_cam_shape", [](const std::string& s) {
            return s == "rounded" || s == "circle" ? std::optional(s == "rounded") : std::nullopt;
        });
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
