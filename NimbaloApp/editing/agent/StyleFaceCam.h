#pragma once
// The style keys of the face cam: a movie of the presenter in a bubble over
// the scene, kept as an extra device track with its sound on the voice lane.
// A new movie is opened on a worker while the arguments are read, so the
// step is made only once it is known to play; the rest is a pure reader from
// the arguments to one queued change.
#include <filesystem>
#include <optional>

#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/agent/StyleChanges.h"
#include "OstrelKit/timeline/FaceCam.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::StyleFaceCam {

// The face cam's keys, read once from set_style's rows.
struct Keys {
    static constexpr ostrel::AgentToolId tool = StyleKeys::kStyleTool;
    std::optional<std::string> movie;  // a path, or "" for no face cam
    std::optional<ostrel::FaceCam::Corner> corner;
    std::optional<double> size;
    std::optional<bool> rounded;
    static const AgentArgs::Fields<Keys>& fields();
};

// A face-cam movie as opened: its length and whether it has sound.
struct Movie {
    std::filesystem::path file;
    double duration = 0;
    bool sound = false;
};

// The movie "face_cam" names, when it is a non-empty text. Refuses NOT_FOUND
// when nothing is at the path, and BAD_REQUEST when what is there cannot be
// read as a file (a folder, a FIFO that would hold a reader for ever).
std::optional<std::filesystem::path> movieAsked(const ostrel::json::Value& args);

// Opens the movie on `workers`; refuses BAD_REQUEST when it is no video, or
// lasts 0.2 s or less.
ostrel::Task<Movie> open(std::filesystem::path file, ostrel::Workers& workers, ostrel::CancelToken token);

// The window's trim, read once the movie is open.
struct Trim {
    double start = 0;
    double end = 0;
};

// Queues the face cam's change: a new movie (with `movie`) or none (with
// "face_cam" ""), then the corner, size and shape of every face cam.
void read(const ostrel::json::Value& args, const std::optional<Movie>& movie, Trim trim, StyleChanges& out);

}  // namespace nimbalo::StyleFaceCam
