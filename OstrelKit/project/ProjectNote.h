#pragma once
// An editing note as the project keeps it.
#include <optional>
#include <string>

#include "OstrelKit/platform/Json.h"

namespace ostrel {

struct ProjectNote {
    std::string text;
    double at = 0;   // playhead seconds from the trim start (never below 0)
    double pin = 0;  // the playhead time itself
    std::optional<std::string> about;  // the selection, in words
    std::string said;                  // the note's last status sentence
    bool undone = false;

    bool operator==(const ProjectNote&) const = default;
};

// Every key but "about" is required.
void fromJson(const json::Value& v, ProjectNote& out);
json::Value toJson(const ProjectNote& note);

}  // namespace ostrel
