#include "foldcast/Commands.h"

#include <array>

#include "foldcast/Numbers.h"
#include "foldcast/Text.h"

namespace foldcast {
namespace {

using Words = std::vector<std::string>;

double coordinate(const std::string& word) { return clampTo(readNumber(word), 0.0, 1.0); }
double duration(const std::string& word) { return clampTo(readNumber(word), 0.05, 30.0); }

bool touchCommand(Hid& hid, const Words& w) {
    const std::string& command = w[0];
    if (command == "warm") {
        return w.size() == 2 && hid.touchscreen(w[1]) != nullptr;
    }
    const size_t needed = command == "tap" ? 4 : command == "hold" ? 5 : 7;
    if (w.size() < needed) return false;
    VirtualService* screen = hid.touchscreen(w[1]);
    if (!screen) return false;
    const double x = coordinate(w[2]), y = coordinate(w[3]);
    if (command == "tap") return hid.draw(*screen, false, x, y, x, y, tapSeconds);
    if (command == "hold") return hid.draw(*screen, false, x, y, x, y, duration(w[4]));
    const bool flick = w.size() >= 8 && w[7] == "flick";
    return hid.draw(*screen, flick, x, y, coordinate(w[4]), coordinate(w[5]), duration(w[6]));
}

bool keyCommand(Hid& hid, const Words& w) {
    if (w.size() < 2) return false;
    if (w[0] == "key") {
        const auto usage = namedKey(w[1]);
        return usage && hid.pressKey(*usage);
    }
    const auto keys = keysForText(w[1]);
    if (!keys) return false;
    const double interval = w.size() >= 3 ? clampTo(readNumber(w[2]), 0.01, 1.0) : defaultTypeInterval;
    return hid.typeKeys(*keys, Micros{static_cast<long long>(interval * 1'000'000.0)});
}

bool poseCommand(Hid& hid, const Words& w) {
    if (w.size() != 2) return false;
    if (w[0] == "hinge") {
        return hid.post("hinge-slider-control", "range", clampTo(readNumber(w[1]), 0.0, 180.0));
    }
    if (w[0] == "orient") {
        return isOrientation(w[1]) && hid.post("orientation-picker-control", "enum", w[1]);
    }
    return false;
}

}  // namespace

bool isOrientation(std::string_view name) {
    static constexpr std::array<std::string_view, 6> names{
        "portrait", "pud", "landscape-left", "landscape-right", "faceup", "facedown"};
    for (std::string_view n : names) {
        if (n == name) return true;
    }
    return false;
}

std::optional<std::vector<KeyStroke>> keysForText(std::string_view base64) {
    const auto text = decodeBase64(base64);
    if (!text || text->empty() || !isValidUtf8(*text)) return std::nullopt;
    std::vector<KeyStroke> keys;
    keys.reserve(text->size());
    for (char c : *text) {
        // Every byte of a character outside ASCII is >= 0x80; none has a key.
        const auto byte = static_cast<unsigned char>(c);
        const auto key = byte < 0x80 ? keyFor(char16_t(byte)) : std::nullopt;
        if (!key) return std::nullopt;
        keys.push_back(*key);
    }
    return keys;
}

bool run(Hid& hid, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const std::string& command = words[0];
    if (command == "tap" || command == "swipe" || command == "hold" || command == "warm") {
        return touchCommand(hid, words);
    }
    if (command == "type" || command == "key") return keyCommand(hid, words);
    return poseCommand(hid, words);
}

}  // namespace foldcast
