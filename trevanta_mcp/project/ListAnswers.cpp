#include "trevanta_mcp/project/ListAnswers.h"

#include <algorithm>
#include <cmath>
#include <charconv>

#include "trevanta_mcp/project/Blanks.h"

namespace mcp {
namespace {

// The whole piece as a number, the same under every locale; a leading "+" is allowed.
std::optional<double> wholeNumber(std::string_view piece) {
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    if (piece.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

Value simulatorList(const std::vector<ostrel::SimulatorDevice>& booted) {
    Value out = Value::array();
    for (const auto& device : booted) out.push_back(Value{{"udid", device.id}, {"name", device.name}});
    return out;
}

std::vector<std::string> simulatorNames(const std::vector<ostrel::SimulatorDevice>& booted) {
    std::vector<std::string> names;
    for (const auto& device : booted) names.push_back(device.name);
    return names;
}

Value cueList(const std::vector<ostrel::CaptionCue>& cues) {
    Value out = Value::array();
    for (const auto& cue : cues) out.push_back(Value{{"start", cue.start}, {"end", cue.end}, {"text", cue.text}});
    return out;
}

std::vector<double> locationNumbers(std::string_view text) {
    std::vector<double> numbers;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        if (auto number = wholeNumber(trimmedBlanks(piece))) numbers.push_back(*number);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return numbers;
}

std::optional<std::pair<double, double>> parsedLocation(std::string_view text) {
    const auto numbers = locationNumbers(text);
    if (numbers.size() != 2 || !(std::fabs(numbers[0]) <= 90) || !(std::fabs(numbers[1]) <= 180)) return std::nullopt;
    return std::pair{numbers[0], numbers[1]};
}

std::vector<double> controlFrameTimes(double from, double to) {
    const double middle = (from + to) / 2;
    return {from + std::min((to - from) / 3, 0.4) + 0.3, middle, std::max(middle, to - 0.3)};
}

Value rectList(const ostrel::Rect& rect) {
    double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    return Value::array({x, y, w, h});
}

}  // namespace mcp
