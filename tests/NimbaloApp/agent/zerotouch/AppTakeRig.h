#pragma once
// One whole take over the fake tools, hands and a scripted conversation on
// the virtual clock. The app "Foo" (com.foo) opens on "home"; its screens
// name enough controls to be played without pictures. Every tools and hands
// call and every wait lands in `log`; the questions asked in `questions`.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "ZeroTouchRig.h"

namespace app_take_rig {

using namespace zerotouch_rig;
using ostrel::json::Value;

// The waits in the log; `onWait` may change the world as a wait begins.
class HookedScheduler final : public ostrel::Scheduler {
public:
    HookedScheduler(fakes::VirtualScheduler& clock, std::vector<std::string>& log) : clock_(clock), log_(log) {}
    std::function<void(double)> onWait;
    double now() const override { return clock_.now(); }
    ostrel::TimerHandle after(double seconds, std::function<void()> block) override {
        if (seconds > 0) log_.push_back("wait " + fakes::FakeHands::number(seconds));
        if (seconds > 0 && onWait) onWait(seconds);
        return clock_.after(seconds, std::move(block));
    }

private:
    fakes::VirtualScheduler& clock_;
    std::vector<std::string>& log_;
};

inline QByteArray png(QRgb colour) {
    QImage image(40, 80, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline constexpr uint64_t kText = 64, kField = 1u << 18;

// A screen of com.foo with `controls` (buttons down the middle) and enough
// static names to be read without a picture.
inline SimulatorTree named(const std::string& title, std::vector<std::string> controls,
                           const std::string& app = "com.foo") {
    std::vector<Element> elements{element(title, 0.1, 0.1, kText)};
    for (int i = 0; i < 4; ++i)
        elements.push_back(element(title + " line " + std::to_string(i), 0.1, 0.15 + 0.03 * i, kText, 0.8, 0.02));
    double y = 0.4;
    for (auto& c : controls) {
        elements.push_back(element(c, 0.3, y, kButton, 0.4, 0.05));
        y += 0.08;
    }
    return screen(app, std::move(elements));
}

// Foo's screens: home leads to detail (and on to third), a sign-in and notes.
inline void fooWorld(fakes::FakeHands& hands) {
    hands.graph["home"].tree = named("Foo Home", {"Explore", "Account", "Notes"});
    hands.graph["home"].leadsTo = {{"Explore", "detail"}, {"Account", "signin"}, {"Notes", "notes"}};
    hands.graph["detail"].tree = named("Details", {"Open", "Home"});
    hands.graph["detail"].leadsTo = {{"Open", "third"}, {"Home", "home"}};
    hands.graph["third"].tree = named("Third", {"Again"});
    hands.graph["third"].leadsTo = {{"Again", "detail"}};
    hands.graph["signin"].tree = named("Your account", {"Sign in"});
    hands.graph["notes"].tree = named("Notes", {"Nothing"});
    hands.current = "home";
}

struct TakeRig {
    std::vector<std::string> log;
    fakes::VirtualScheduler clock;
    HookedScheduler scheduler{clock, log};
    fakes::FakeSimulatorTools tools;
    fakes::FakeHands hands;
    ostrel::InlineWorkers workers;
    ostrel::TaskScope keeper;
    ostrel::TaskScope scope;
    std::set<std::string> busy;
    bool recording = false;
    bool booted = true;
    bool noHands = false;
    bool usesLocation = false;
    bool brain = true;
    std::deque<std::optional<std::string>> answers;  // none: the tool didn't answer
    std::vector<std::string> questions;
    std::vector<bool> pictured;
    std::vector<std::string> progress;
    int rulesRuns = 0;
    std::function<void(nimbalo::ZeroTouchTake&)> rulesPlay;  // the rules' own steps
    std::optional<Value> recorded;
    std::function<void(nimbalo::AppTake::Ports&)> adjust;  // the ports changed last

    TakeRig() {
        tools.shared = &log;
        hands.shared = &log;
        tools.apps[hands.phone.id] = {{"com.foo", "Foo", std::nullopt}};
        fooWorld(hands);
    }

    // The element number of `label` on `screen` as the model sees it.
    std::string tap(const std::string& screenName, const std::string& label) {
        const auto& elements = hands.graph.at(screenName).tree.elements;
        for (size_t i = 0; i < elements.size(); ++i)
            if (elements[i].label == label)
                return R"({"move":"tap","n":)" + std::to_string(i + 1) + R"(,"why":"see )" + label + "\"}";
        return "{}";
    }

    nimbalo::AppTake::Ports ports();

    // The call run to its end: its result, or its refusal as "CODE message".
    Ended<Value> make(Value args, double seconds = 600) {
        auto out = std::make_shared<Ended<Value>>();
        auto progressTo = [this](const std::string& line) { progress.push_back(line); };
        scope.keep(endOf(nimbalo::AppTake::make(ports(), std::move(args), "agent", progressTo, scope.token()), out));
        clock.advance(seconds);
        return *out;
    }

    bool has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

inline ostrel::Task<ostrel::SimulatorDevice> rigSimulator(TakeRig* rig, std::optional<std::string>) {
    if (!rig->booted)
        throw nimbalo::Refusal("NO_SIMULATOR", "No Simulator is running: start one in Xcode or the Simulator app.");
    ostrel::SimulatorDevice device = rig->hands.phone;
    co_return device;
}

inline ostrel::Task<std::shared_ptr<ostrel::SimulatorHands>> rigHands(TakeRig* rig, ostrel::SimulatorDevice) {
    std::shared_ptr<ostrel::SimulatorHands> held;
    if (!rig->noHands) held = std::shared_ptr<ostrel::SimulatorHands>(&rig->hands, [](ostrel::SimulatorHands*) {});
    co_return held;
}

inline ostrel::Task<std::optional<std::string>> rigAsk(TakeRig* rig, std::string question,
                                                       std::optional<std::string> picture) {
    rig->questions.push_back(question);
    rig->pictured.push_back(picture.has_value());
    std::optional<std::string> answer;
    if (!rig->answers.empty()) {
        answer = rig->answers.front();
        rig->answers.pop_front();
    }
    co_return answer;
}

inline ostrel::Task<std::optional<nimbalo::TakeAsk>> rigConversation(TakeRig* rig) {
    std::optional<nimbalo::TakeAsk> ask;
    if (rig->brain)
        ask = [rig](std::string q, std::optional<std::string> p) { return rigAsk(rig, std::move(q), std::move(p)); };
    co_return ask;
}

inline ostrel::Task<> rigRules(TakeRig* rig, nimbalo::ZeroTouchTake* take) {
    ++rig->rulesRuns;
    if (rig->rulesPlay) rig->rulesPlay(*take);
    co_return;
}

inline ostrel::Task<> rigRecord(TakeRig* rig, Value* result) {
    (*result)["recorded"] = true;
    rig->recorded = *result;
    co_return;
}

// Opening the app afresh starts it on its first screen.
inline ostrel::Task<SimulatorTree> rigReplay(TakeRig* rig, nimbalo::ZeroTouchTake* take,
                                             std::vector<TakePlanner::Step> steps, bool whole) {
    rig->hands.current = "home";
    co_return co_await nimbalo::replayByPlaying(take, &rig->scheduler, rig->scope.token(), std::move(steps), whole);
}

inline nimbalo::AppTake::Ports TakeRig::ports() {
    nimbalo::AppTake::Ports p(tools, scheduler, workers, keeper, busy);
    p.recording = [this] { return recording; };
    p.simulator = [this](std::optional<std::string> s) { return rigSimulator(this, std::move(s)); };
    p.hands = [this](ostrel::SimulatorDevice d) { return rigHands(this, std::move(d)); };
    p.usesLocation = [this](const ostrel::SimulatorApp&) { return usesLocation; };
    p.caches = [] {
        return std::optional<std::filesystem::path>(std::filesystem::temp_directory_path() / "take-test-caches");
    };
    p.conversation = [this] { return rigConversation(this); };
    p.spotRefusal = [](double, double, QByteArray, bool) { return std::optional<std::string>(); };
    p.replay = [this](nimbalo::ZeroTouchTake& take, std::vector<TakePlanner::Step> steps, bool whole) {
        return rigReplay(this, &take, std::move(steps), whole);
    };
    p.rules = [this](nimbalo::ZeroTouchTake& take, nimbalo::Exploration&) { return rigRules(this, &take); };
    p.record = [this](nimbalo::ZeroTouchTake&, nimbalo::Exploration&, const nimbalo::AppTakeRequest&, std::string,
                      Value& result) { return rigRecord(this, &result); };
    if (adjust) adjust(p);
    return p;
}

}  // namespace app_take_rig
