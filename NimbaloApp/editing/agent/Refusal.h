#pragma once
// An agent's request refused: an upper-case code and the sentence that tells
// the agent what to call or pass next. Thrown by any agent op.
#include <exception>
#include <string>

#include "NimbaloApp/editing/EditRefusal.h"

namespace nimbalo {

class Refusal : public std::exception {
public:
    Refusal(std::string code, std::string message) : code_(std::move(code)), message_(std::move(message)) {}
    const std::string& code() const { return code_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string code_;
    std::string message_;
};

// A feature's refusal as the agent reads it.
inline Refusal refusalOf(const EditRefusal& refused) {
    switch (refused.kind) {
    case EditRefusal::Kind::locked:
        // The agent can't unlock a lane: it is told who can.
        if (refused.lane)
            return Refusal("LOCKED", "The " + std::string(ostrel::title(*refused.lane)) +
                                         " row is locked on the timeline; the user has to unlock it first.");
        return Refusal("LOCKED", refused.message);
    case EditRefusal::Kind::notFound: return Refusal("NOT_FOUND", refused.message);
    case EditRefusal::Kind::noTimeline: return Refusal("NOT_A_RECORDING", refused.message);
    case EditRefusal::Kind::badValue: break;
    }
    return Refusal("BAD_REQUEST", refused.message);
}

// The same with the request's arguments it concerns named first (when it
// names any), for a refusal whose sentence speaks of the window's controls.
inline Refusal refusalOf(const EditRefusal& refused, const std::string& arguments) {
    Refusal plain = refusalOf(refused);
    if (refused.kind != EditRefusal::Kind::badValue || arguments.empty()) return plain;
    return Refusal(plain.code(), arguments + ": " + plain.message());
}

// The edit's result; its refusal thrown, which takes the agent's step back.
template <class T>
T accepted(Edited<T> edited) {
    if (!edited) throw refusalOf(edited.error());
    return std::move(edited).value();
}

}  // namespace nimbalo
