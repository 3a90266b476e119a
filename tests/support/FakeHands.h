#pragma once
// The hands on a simulator played from a small app graph, in process: named
// screens whose elements lead to others when tapped, alerts that stay up
// until a tap, readings shown once before the graph (another app in front),
// screens that load for a number of readings and gestures that fail. Each
// call is noted as one line ("tree", "tap 0.5 0.25", "type abc 0.09") in
// `log`, which a test may share with other fakes to see one order.
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <QByteArray>

#include "OstrelKit/simulator/SimulatorHands.h"

namespace fakes {

class FakeHands final : public ostrel::SimulatorHands {
public:
    struct Screen {
        ostrel::SimulatorTree tree;
        // An element's label -> the screen a tap on it opens.
        std::map<std::string, std::string> leadsTo;
        // Readings that show `loadingTree` before this one, counted down
        // by each reading.
        int loading = 0;
        // A label that reads differently each time (a running clock).
        bool ticking = false;
    };

    ostrel::SimulatorDevice phone{"UDID-1", "iPhone 15"};
    std::map<std::string, Screen> graph;
    std::string current;
    ostrel::SimulatorTree loadingTree;
    std::deque<ostrel::SimulatorTree> alerts;  // the front one is up until a gesture
    std::deque<ostrel::SimulatorTree> before;  // each shown by one reading, ahead of the graph
    // Gestures (counted from 0) that fail, and with what.
    std::set<int> failing;
    std::string gestureError = "The touch didn't reach iPhone 15.";
    std::optional<std::string> treeError;
    std::optional<QByteArray> picture;  // none: look fails
    std::vector<std::string> ownLog;
    std::vector<std::string>* shared = nullptr;  // where lines go instead of ownLog

    std::vector<std::string>& log() { return shared ? *shared : ownLog; }

    const ostrel::SimulatorDevice& device() const override { return phone; }
    bool isRunning() const override { return true; }
    void end() override {}

    ostrel::Task<> perform(ostrel::SimulatorGesture gesture, ostrel::SimulatorScreen on,
                           std::function<void()> start) override {
        log().push_back(line(gesture) + (on.inner ? " inner" : ""));
        if (failing.contains(gestures_++)) throw ostrel::SimulatorError::failed(gestureError);
        if (start) start();
        if (!alerts.empty()) {
            alerts.pop_front();
        } else if (const auto* tap = std::get_if<ostrel::SimulatorGesture::Tap>(&gesture.motion)) {
            follow(tap->x, tap->y);
        }
        co_return;
    }
    ostrel::Task<> type(std::string text, double apart) override {
        log().push_back("type " + text + " " + number(apart));
        co_return;
    }
    ostrel::Task<> press(std::string key) override {
        log().push_back("press " + key);
        co_return;
    }
    bool ruvi(ostrel::Foldcast) override { return true; }
    ostrel::Task<ostrel::SimulatorTree> tree() override {
        log().push_back("tree");
        if (treeError) throw ostrel::SimulatorError::failed(*treeError);
        // Copies: a task's co_return of a member would move it away.
        ostrel::SimulatorTree shown;
        if (!alerts.empty()) {
            shown = alerts.front();
            co_return shown;
        }
        if (!before.empty()) {
            shown = before.front();
            before.pop_front();
            co_return shown;
        }
        Screen& screen = graph.at(current);
        if (screen.loading > 0) {
            --screen.loading;
            shown = loadingTree;
            co_return shown;
        }
        shown = screen.tree;
        if (screen.ticking && !shown.elements.empty()) shown.elements.front().label = "tick " + std::to_string(reads_);
        ++reads_;
        co_return shown;
    }
    ostrel::Task<ostrel::SimulatorScreen> screen(std::optional<bool> inner) override {
        co_return ostrel::SimulatorScreen{"1", "main", true, inner.value_or(false)};
    }
    ostrel::Task<QByteArray> look(ostrel::SimulatorScreen, int longest) override {
        log().push_back("look " + std::to_string(longest));
        if (!picture) throw ostrel::SimulatorError::failed(phone.name + "'s screen couldn't be pictured.");
        QByteArray shown = *picture;
        co_return shown;
    }
    std::vector<ostrel::SimulatorScreen> screens() const override { return {{"1", "main", true, false}}; }

    static std::string number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    static std::string line(const ostrel::SimulatorGesture& g) {
        if (const auto* t = std::get_if<ostrel::SimulatorGesture::Tap>(&g.motion))
            return "tap " + number(t->x) + " " + number(t->y);
        if (const auto* h = std::get_if<ostrel::SimulatorGesture::Hold>(&g.motion))
            return "hold " + number(h->x) + " " + number(h->y) + " " + number(h->seconds);
        const auto& s = std::get<ostrel::SimulatorGesture::Swipe>(g.motion);
        return "swipe " + number(s.x1) + " " + number(s.y1) + " " + number(s.x2) + " " + number(s.y2) + " " +
               number(s.seconds) + (s.flick ? " flick" : "");
    }

private:
    int gestures_ = 0;
    int reads_ = 0;

    void follow(double x, double y) {
        const auto it = graph.find(current);
        if (it == graph.end()) return;
        for (const auto& e : it->second.tree.elements) {
            const auto& f = e.frame;
            if (x < f.x || y < f.y || x > f.x + f.width || y > f.y + f.height || !e.label) continue;
            if (const auto next = it->second.leadsTo.find(*e.label); next != it->second.leadsTo.end()) {
                current = next->second;
                return;
            }
        }
    }
};

}  // namespace fakes
