#pragma once
// An engine fault: the engine side broke down inside a call, or an argument
// could not be decoded. Never a RenderError; the caller side turns it into
// an InterfaceError.
#include <stdexcept>
#include <string>
#include <string_view>

#include "OstrelBindings/EnumCases.h"

namespace ffi {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses an enum value that is not a case; `argument` names where it came from.
template <ostrel::InterfaceEnum E>
E decode(E value, std::string_view argument) {
    if (!ostrel::isCase(value)) {
        throw Fault(std::string(argument) + ": " + std::to_string(ostrel::caseIndex(value)) +
                    " is not a case of " + std::string(ostrel::EnumCases<E>::type));
    }
    return value;
}

// An interface enum into the engine enum with the same cases in the same order.
template <class EngineEnum, ostrel::InterfaceEnum E>
EngineEnum to_engine_case(E value, std::string_view argument) {
    return static_cast<EngineEnum>(ostrel::caseIndex(decode(value, argument)));
}

}  // namespace ffi
