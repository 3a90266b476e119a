// The gesture op: a look at a simulator's screen, what it shows as its
// accessibility tree, and touches, typing and keys played on it. While a
// window records a simulator the op acts on that one, and its touches land
// in the take where and when they were played. The bridge's members of the op.
#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/agent/SimulatorSources.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "OstrelKit/simulator/SimulatorHandsLines.h"

namespace nimbalo {

namespace json = ostrel::json;
using ostrel::SimulatorDevice;
using ostrel::SimulatorGesture;

namespace {

// Seconds a touch, typing or a key is given to show before the answer.
constexpr double kAfterTouch = 0.35;
constexpr int kLookSide = 1100;

constexpr const char* kLookNote = "x and y are 0-1 of the screen, from its top left; tap an element at its center.";
constexpr const char* kTouchNote = "Look again before the next touch: the app may still be moving.";
constexpr const char* kKeysNote = "Keys go to the field that has the keyboard: tap it first. Look to see what was typed.";

// A number member: a JSON number, or a Boolean as 1 or 0.
std::optional<double> gestureNumber(const json::Value& args, const char* key) {
    const auto it = args.find(key);
    if (it == args.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
    if (it->is_number()) return it->get<double>();
    return std::nullopt;
}

// A point's coordinate, 0 to 1 of the screen.
double gestureCoordinate(const json::Value& args, const char* key) {
    const std::optional<double> value = gestureNumber(args, key);
    if (!value || !(*value >= 0 && *value <= 1))
        throw Refusal("BAD_REQUEST",
                      std::string(key) + " is needed: 0 to 1 of the screen's picture (gesture look), from its top left.");
    return *value;
}

double gestureSeconds(const json::Value& args, double absent, double least, double most) {
    const std::optional<double> value = gestureNumber(args, "seconds");
    if (!value || !std::isfinite(*value)) return absent;
    return std::clamp(*value, least, most);
}

bool flickOf(const json::Value& args) {
    const auto it = args.find("flick");
    if (it == args.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    return it->is_number() && it->get<double>() == 1;
}

SimulatorGesture touchOf(ostrel::SubOp::Gesture op, const json::Value& args) {
    if (op == ostrel::SubOp::Gesture::tap) {
        const double x = gestureCoordinate(args, "x");
        return SimulatorGesture::tap(x, gestureCoordinate(args, "y"));
    }
    if (op == ostrel::SubOp::Gesture::longPress) {
        const double x = gestureCoordinate(args, "x");
        const double y = gestureCoordinate(args, "y");
        return SimulatorGesture::hold(x, y, gestureSeconds(args, 0.8, 0.3, 10));
    }
    const bool flick = flickOf(args);
    const double seconds = gestureSeconds(args, flick ? 0.22 : 0.45, 0.08, 10);
    const double x1 = gestureCoordinate(args, "from_x");
    const double y1 = gestureCoordinate(args, "from_y");
    const double x2 = gestureCoordinate(args, "to_x");
    return SimulatorGesture::swipe(x1, y1, x2, gestureCoordinate(args, "to_y"), seconds, flick);
}

std::string keyNames() {
    std::string out;
    for (const std::string_view key : ostrel::SimulatorHandsLines::keys) out += (out.empty() ? "" : ", ") + std::string(key);
    return out;
}

}  // namespace

ostrel::Task<json::Value> AgentBridge::gesture(json::Value args) {
    using Op = ostrel::SubOp::Gesture;
    const auto op = AgentArgs::subOp<Op>(args);
    const std::shared_ptr<ScreenRecording> recorded = SimulatorSources::simulatorTake(recorder());
    SimulatorDevice device;
    if (recorded)
        device = *recorded->device();
    else
        device = co_await simulator(SimulatorSources::source(args));
    // Only looked at again when a touch begins: the take may end meanwhile.
    const std::weak_ptr<ScreenRecording> take = recorded;
    std::optional<bool> wish;
    if (const auto screen = AgentArgs::text(args, "screen"))
        wish = *screen == "inner";
    else if (recorded)
        wish = recorded->showsInner();
    const std::shared_ptr<ostrel::SimulatorHands> held = co_await hands(device);
    if (!held)
        throw Refusal("FAILED", device.name +
                                    " can't be touched from here: this copy of Trevanta was built without the iOS "
                                    "Simulator SDK.");
    const ostrel::SimulatorScreen screen = co_await held->screen(wish);
    const json::Value plain = {{"source", "simulator:" + device.id}, {"name", device.name}, {"recording", bool(recorded)}};
    json::Value result = plain;
    const bool duo = device.isDuo();
    if (duo) result["screen"] = screen.inner ? "inner" : "outer";

    if (!op) throw AgentArgs::unknownSubOp<Op>();
    switch (*op) {
    case Op::type:
    case Op::key: {
        if (*op == Op::type) {
            const std::optional<std::string> text = AgentArgs::text(args, "text");
            if (!text || text->empty()) throw Refusal("BAD_REQUEST", "text is needed: what to type.");
            if (const auto bad = ostrel::SimulatorHandsLines::untypeable(*text))
                throw Refusal("BAD_REQUEST", "\u201C" + *bad +
                                                 "\u201D can't be typed: only what a US keyboard has (letters, digits, "
                                                 "punctuation, a line break). Nothing was typed.");
            // Named: this compiler mis-copies a temporary passed to a coroutine.
            const std::string typed = *text;
            co_await held->type(typed, gestureSeconds(args, 0.06, 0.01, 1));
        } else {
            const std::optional<std::string> key = AgentArgs::text(args, "key");
            const auto& keys = ostrel::SimulatorHandsLines::keys;
            if (!key || std::find(keys.begin(), keys.end(), *key) == keys.end())
                throw Refusal("BAD_REQUEST", "key is " + keyNames() + ".");
            const std::string pressed = *key;
            co_await held->press(pressed);
        }
        co_await ostrel::sleep(scheduler(), tasks_.token(), kAfterTouch);
        json::Value answer = plain;
        answer["performed"] = ostrel::SubOps::name(*op);
        answer["note"] = kKeysNote;
        co_return answer;
    }
    case Op::look:
    case Op::read: {
        if (*op == Op::look) {
            const QByteArray picture = co_await held->look(screen, kLookSide);
            result["png"] = picture.toBase64().toStdString();
        }
        std::optional<ostrel::SimulatorTree> tree;
        // The inner screen of the foldable has no tree to read.
        if (!(duo && screen.inner)) {
            try {
                tree = co_await held->tree();
            } catch (const ostrel::Cancelled&) {
                throw;
            } catch (const std::exception&) {
                // A look goes on with its picture alone; a read refuses below.
            }
        }
        if (*op == Op::read && !tree)
            throw Refusal("FAILED", "What " + device.name + " shows couldn't be read: look at it instead.");
        if (tree) {
            result["app"] = tree->app;
            result["elements"] = SimulatorSources::listed(*tree);
        }
        result["note"] = kLookNote;
        co_return result;
    }
    case Op::tap:
    case Op::longPress:
    case Op::swipe: break;
    }
    const SimulatorGesture touch = touchOf(*op, args);
    const bool inner = screen.inner;
    std::function<void()> began = [take, touch, inner] {
        if (const auto recording = take.lock()) recording->note(touch.path(), inner);
    };
    co_await held->perform(touch, screen, began);
    co_await ostrel::sleep(scheduler(), tasks_.token(), kAfterTouch);
    result["performed"] = ostrel::SubOps::name(*op);
    result["note"] = kTouchNote;
    co_return result;
}

}  // namespace nimbalo
