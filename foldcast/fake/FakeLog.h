#pragma once

#include <functional>
#include <string>
#include <vector>

namespace foldcast::fake {

// What the fakes saw, one line per call worth checking, in order:
//   open <queue label> [<screen>]      a service was made
//   wait <microseconds>                a sleep, or a wait that ran out
//   down|move|lift <screen> <x> <y>    a finger event ("refused" appended when refused)
//   key <usage> down|up                a keyboard event
//   pose <source> <type> <value>       a pose event
//   ax ...                             accessibility settings switched
class FakeLog {
public:
    void add(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

    // Also hands each line on as it comes (foldcast_fake writes it to a file).
    std::function<void(const std::string&)> sink;

private:
    std::vector<std::string> lines_;
};

// Shortest text that reads back as the same double ("0.5", "180").
std::string numberText(double value);

}  // namespace foldcast::fake
