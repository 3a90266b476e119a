#pragma once
// A failure on its way to the user of a window, whatever raised it.
#include <exception>
#include <string>
#include <variant>

#include "OstrelKit/export/ExportStats.h"
#include "OstrelKit/media/ClipCheck.h"
#include "OstrelKit/rendering/BackgroundResolver.h"

namespace nimbalo {

// A task was cancelled by its owner.
struct TaskCancelled {
    bool operator==(const TaskCancelled&) const = default;
};

// A failure of the system, by its domain and code, with the system's own
// words. Domains: "posix" (errno values), "cocoa" (the file-system codes the
// documents use, 640 being a write that ran out of space) or any other name.
struct SystemError {
    std::string domain;
    int code = 0;
    std::string description;
    bool operator==(const SystemError&) const = default;

    static SystemError posix(int errnoValue);
};

struct Failure {
    std::variant<TaskCancelled, ostrel::ExportError, ostrel::ClipCheck::Problem, ostrel::BackgroundError,
                 SystemError>
        error;

    // The failure's own text form, as printing it gives it.
    std::string description() const;

    // A thrown exception as a failure: the kinds above when thrown as
    // themselves, std::system_error by its category and code, anything else
    // by its what().
    static Failure from(std::exception_ptr thrown);
};

}  // namespace nimbalo
