#pragma once
// A booted simulator, and the error of every operation on one.
#include <stdexcept>
#include <string>

namespace ostrel {

struct SimulatorDevice {
    std::string id;  // the simulator's UDID
    std::string name;
    bool operator==(const SimulatorDevice&) const = default;
    // The two-screen foldable: "duo" anywhere in the name, in any case.
    bool isDuo() const;
};

// Whether `name` holds "duo" in any case.
bool namesDuo(const std::string& name);

// A recorder's failure; what() is the whole sentence for the user.
class SimulatorError : public std::runtime_error {
public:
    enum class Kind { failed, noTools };
    static SimulatorError failed(std::string message) { return SimulatorError(Kind::failed, std::move(message)); }
    static SimulatorError noTools() {
        return SimulatorError(Kind::noTools, "Recording a Simulator needs Xcode's command line tools.");
    }
    Kind kind() const { return kind_; }

private:
    SimulatorError(Kind kind, std::string message) : std::runtime_error(std::move(message)), kind_(kind) {}
    Kind kind_;
};

}  // namespace ostrel
