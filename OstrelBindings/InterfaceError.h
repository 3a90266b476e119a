#pragma once
// The caller side's error for faults at the interface: the engine broke down
// inside a call, or a value could not cross. Throwing operations throw it;
// the others stop the process with it.
#include <cstdint>
#include <exception>
#include <source_location>
#include <string>

namespace ostrel {

class InterfaceError : public std::exception {
public:
    enum class Case : uint8_t {
        engineFault,        // the engine broke down inside the call; carries its message
        resultNotDecoded,   // the engine's result could not be read
        errorNotDecoded,    // the engine's error could not be read
        argumentNotEncoded, // an argument could not be handed over
        unexpectedOutcome,  // an outcome the operation does not define
    };

    // An empty message stands for a fault that said nothing.
    static InterfaceError engineFault(std::string message);
    explicit InterfaceError(Case kind);

    Case kind() const { return kind_; }
    // The fault's message for engineFault, else a fixed sentence.
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const InterfaceError& o) const {
        return kind_ == o.kind_ && description_ == o.description_;
    }

private:
    InterfaceError(Case kind, std::string description);

    Case kind_;
    std::string description_;
};

// The text of a fault that carried none.
inline constexpr const char* kSilentFaultText = "Unknown panic!";

// Stops the process: an interface fault in an operation that cannot fail.
[[noreturn]] void fatalInterfaceError(const InterfaceError& error, std::source_location where);

}  // namespace ostrel
