#include "foldcast/fake/FakeLog.h"

#include <charconv>

namespace foldcast::fake {

void FakeLog::add(std::string line) {
    if (sink) sink(line);
    lines_.push_back(std::move(line));
}

std::string numberText(double value) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace foldcast::fake
