#pragma once
// One editing note of a window: what the user wrote and about what, where its
// run stands, the history positions around its change and each attempt kept
// as a take with its pictures.
#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Snapshot.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

enum class NoteState : uint8_t { working, done, failed, stopped };

// One run of a note that changed the project.
struct NoteTake {
    std::string status;
    Snapshot snapshot;               // the project right after the run
    std::optional<QImage> image;     // the after picture, once rendered
    bool operator==(const NoteTake&) const = default;
};

struct CutNote {
    using State = NoteState;
    using Take = NoteTake;

    ostrel::Uuid id = ostrel::Uuid::random();
    std::string text;                    // trimmed at both ends
    double at = 0;                       // content seconds: preview time less the trim start, at least 0
    double pin = 0;                      // the preview time when given
    std::optional<std::string> about;    // the selection in words
    std::optional<ostrel::Point> spot;   // fractions of the recording's screen from its top left
    State state = State::working;
    std::string status = "Reading the note";
    // Absolute history positions (they survive the history's cap).
    int64_t historyBefore = 0;
    std::optional<int64_t> historyAfter;
    bool undone = false;
    std::optional<QImage> before;
    std::vector<Take> takes;             // oldest first
    std::optional<size_t> take;          // the take in effect
    std::optional<std::string> question;
    std::vector<std::string> choices;
    bool fromFile = false;

    bool operator==(const CutNote&) const = default;
};

}  // namespace nimbalo
