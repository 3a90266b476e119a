#pragma once
// The records of the undo history's steps and why an agent's step was refused.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "NimbaloApp/model/Snapshot.h"

namespace nimbalo {

// The two ends of one undo step.
struct StepEnds {
    Snapshot from;
    Snapshot to;
};

// What the newest restore put in place: the trim still on its way to the
// preview (none once set), and the state it left while the history stays at
// `revision`. Only a change from that state is an edit.
struct RestoreLanding {
    std::optional<Trim> trim;
    std::optional<Snapshot> state;
    int64_t revision = 0;
};

struct AgentStepEntry {
    Snapshot from;
    Snapshot to;
    std::optional<std::string> group;  // the group the step may still merge with
};

// A step the system made by itself, with the name the history shows.
struct AutoStep {
    Snapshot from;
    Snapshot to;
    std::string name;
};

// One agent step on its way: its name, the group it may merge with, and the
// position right after its first checkpoint.
struct AgentRun {
    std::string name;
    std::string agent;
    std::optional<std::string> group;
    int64_t position = 0;
    bool merging = false;
    Snapshot before;
};

// Why an agent's undo or redo was refused.
class AgentStepError : public std::exception {
public:
    enum class Kind : uint8_t { userEditedSince, nothingToUndo, nothingToRedo };
    AgentStepError(Kind kind, std::string stepName = {});
    Kind kind() const { return kind_; }
    const std::string& stepName() const { return stepName_; }
    // The agent interface's code and sentence.
    std::string code() const;
    std::string text() const;
    const char* what() const noexcept override { return text_.c_str(); }

private:
    Kind kind_;
    std::string stepName_;
    std::string text_;
};

// An agent's change left a number that is not finite in the project; the
// change was taken back.
class NonFiniteChange : public std::exception {
public:
    explicit NonFiniteChange(std::string field);
    const std::string& field() const { return field_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string field_;
    std::string text_;
};

// An agent's change left fields outside the ranges a saved project keeps
// (those already out when its step began aside); the change was taken back.
class OutOfRangeChange : public std::exception {
public:
    explicit OutOfRangeChange(const std::string& fields);
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

}  // namespace nimbalo
