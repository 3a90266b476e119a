#include "OstrelBindings/InterfaceError.h"

#include <cstdio>
#include <cstdlib>

namespace ostrel {

namespace {

const char* fixedSentence(InterfaceError::Case kind) {
    switch (kind) {
        case InterfaceError::Case::engineFault: return kSilentFaultText;
        case InterfaceError::Case::resultNotDecoded:
            return "The engine's answer could not be read.";
        case InterfaceError::Case::errorNotDecoded: return "The engine's error could not be read.";
        case InterfaceError::Case::argumentNotEncoded:
            return "An argument could not be handed to the engine.";
        case InterfaceError::Case::unexpectedOutcome:
            return "The engine gave an outcome that this operation does not define.";
    }
    return "The engine interface failed.";
}

}  // namespace

InterfaceError::InterfaceError(Case kind, std::string description)
    : kind_(kind), description_(std::move(description)) {}

InterfaceError::InterfaceError(Case kind) : InterfaceError(kind, fixedSentence(kind)) {}

InterfaceError InterfaceError::engineFault(std::string message) {
    if (message.empty()) message = kSilentFaultText;
    return InterfaceError(Case::engineFault, std::move(message));
}

void fatalInterfaceError(const InterfaceError& error, std::source_location where) {
    std::fprintf(stderr, "%s:%u: Fatal error: %s\n", where.file_name(),
                 static_cast<unsigned>(where.line()), error.description().c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace ostrel
