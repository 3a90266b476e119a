// foldcast_fake: the pose tool with recording fakes in place of the
// simulator's HID and accessibility services, for tests that start the tool
// as a process. It takes the same arguments and speaks the same protocol.
//
// Environment:
//   FOLDCAST_FAKE_LOG       file to append the fakes' log lines to (see FakeLog.h)
//   FOLDCAST_FAKE_TREE      JSON file with the front app: {"app": "com.example",
//                           "frame": [x, y, w, h], "elements": [{"label": "..",
//                           "value": "..", "id": "..", "traits": 8, "frame": [..]}]};
//                           without it there is no front app
//   FOLDCAST_FAKE_REFUSE    comma list: hid (no HID functions at all), pose-service,
//                           touchscreen, keyboard (those never open), touch, keys,
//                           pose (those events are refused), accessibility (no runtime)
//   FOLDCAST_FAKE_REALTIME  when set, waits take their real time
//   FOLDCAST_DEBUG          as for the real tool

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foldcast/Tool.h"
#include "foldcast/fake/FakeAccessibility.h"
#include "foldcast/fake/FakeClock.h"
#include "foldcast/fake/FakeHid.h"

namespace {

using namespace foldcast;
using nlohmann::json;

std::set<std::string> refusals() {
    std::set<std::string> out;
    const char* text = std::getenv("FOLDCAST_FAKE_REFUSE");
    std::stringstream list(text ? text : "");
    for (std::string word; std::getline(list, word, ',');) out.insert(word);
    return out;
}

Rect rectFrom(const json& j) {
    if (!j.is_array() || j.size() != 4) throw std::runtime_error("a frame is four numbers");
    return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

AxText textFrom(const json& object, const char* key) {
    if (!object.contains(key)) return {};
    const json& v = object[key];
    if (!v.is_string()) return {.kind = AxText::Kind::other};
    return {.kind = AxText::Kind::plain, .text = v.get<std::string>()};
}

AxApplication appFrom(const json& j) {
    AxApplication app{.bundleId = textFrom(j, "app"), .frame = rectFrom(j.at("frame"))};
    for (const json& e : j.value("elements", json::array())) {
        AxElement element{.frame = rectFrom(e.at("frame")), .label = textFrom(e, "label"),
                          .value = textFrom(e, "value"), .identifier = textFrom(e, "id")};
        if (e.contains("traits")) element.traits = e["traits"].get<uint64_t>();
        app.elements.push_back(std::move(element));
    }
    return app;
}

void configure(fake::FakeHid& hid, const std::set<std::string>& refuse) {
    if (refuse.contains("hid")) {
        for (int f = 0; f <= static_cast<int>(HidFunction::createKey); ++f) {
            hid.missing.insert(static_cast<HidFunction>(f));
        }
        hid.serviceClass = false;
    }
    hid.opens = [refuse](std::string_view label, const ServiceProperties&) {
        if (label == poseQueueLabel) return !refuse.contains("pose-service");
        if (label == touchQueueLabel) return !refuse.contains("touchscreen");
        return !refuse.contains("keyboard");
    };
    hid.accepts = [refuse](const fake::Dispatched& d) {
        switch (d.kind) {
            case fake::Dispatched::Kind::touch: return !refuse.contains("touch");
            case fake::Dispatched::Kind::key: return !refuse.contains("keys");
            case fake::Dispatched::Kind::pose: return !refuse.contains("pose");
        }
        return true;
    };
}

}  // namespace

int main(int argc, char** argv) {
    // Numbers on the wire are C text whatever the environment's locale (the
    // tool links none of the framework, so not through NumText).
    std::setlocale(LC_NUMERIC, "C");
    fake::FakeLog log;
    std::ofstream logFile;
    if (const char* path = std::getenv("FOLDCAST_FAKE_LOG")) {
        logFile.open(path, std::ios::app);
        log.sink = [&logFile](const std::string& line) { logFile << line << '\n' << std::flush; };
    }
    fake::FakeClock clock(log);
    clock.realTime = std::getenv("FOLDCAST_FAKE_REALTIME") != nullptr;
    fake::FakeAccessibility accessibility(log);
    const std::set<std::string> refuse = refusals();
    accessibility.runtime = !refuse.contains("accessibility");
    if (const char* path = std::getenv("FOLDCAST_FAKE_TREE")) {
        try {
            std::ifstream file(path);
            accessibility.app = appFrom(json::parse(file));
        } catch (const std::exception& e) {
            std::cerr << "foldcast_fake: can't read the tree in " << path << ": " << e.what() << '\n';
            return 3;
        }
    }
    Backends backends{
        .loadHid =
            [&] {
                auto hid = std::make_unique<fake::FakeHid>(log);
                configure(*hid, refuse);
                return hid;
            },
        .accessibility = accessibility,
        .clock = clock,
        .debug = std::getenv("FOLDCAST_DEBUG") != nullptr,
    };
    ToolIo io{std::cin, std::cout, std::cerr};
    return toolMain(std::vector<std::string>(argv + 1, argv + argc), backends, io);
}
