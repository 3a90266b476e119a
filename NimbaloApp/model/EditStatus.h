#pragma once
// What a form answers: done, or refused with the user's sentence. Every
// caller (a control, an agent, a scripted run) asks the same feature, and a
// refused edit changes nothing.
#include <optional>
#include <string>
#include <utility>

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

struct EditRefusal {
    // noTimeline: a screenshot, which has no cut to edit.
    enum class Kind { badValue, notFound, locked, noTimeline };
    Kind kind = Kind::badValue;
    // The user's sentence: what was refused and what to do instead.
    std::string message;
    // The locked lane, for a refusal of a locked one.
    std::optional<ostrel::TrackLane> lane;
};

template <class T>
using Edited = ostrel::Result<T, EditRefusal>;
using EditStatus = ostrel::Status<EditRefusal>;

inline ostrel::Unexpected<EditRefusal> refuseEdit(EditRefusal::Kind kind, std::string message) {
    return ostrel::fail(EditRefusal{kind, std::move(message), std::nullopt});
}

}  // namespace nimbalo
