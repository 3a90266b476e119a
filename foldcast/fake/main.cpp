// foldcast_fake: the pose tool with recording fakes in place of the
// simulator's HID and accessibility services, for tests that start the tool
// as a process. It takes the same arguments and speaks the same protocol.
//
// Environment:
//   FOLDCAST_FAKE_LOG       file to append the fakes' log lines to (see FakeLog.h),
//                           and each line the tool reads, as "in <line>"
//   FOLDCAST_FAKE_WORLD     a scripted app (see FakeWorld.h) in place of FOLDCAST_FAKE_TREE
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
#include <optional>
#include <streambuf>
#include <utility>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foldcast/Tool.h"
#include "foldcast/fake/FakeAccessibility.h"
#include "foldcast/fake/FakeClock.h"
#include "foldcast/fake/FakeHid.h"
#include "foldcast/fake/FakeWorld.h"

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

// Standard input, each line noted as it is read.
class NotedInput final : public std::streambuf {
public:
    NotedInput(std::streambuf& from, fake::FakeLog& log) : from_(from), log_(log) {}

protected:
    int_type underflow() override {
        const int_type c = from_.sbumpc();
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            if (!line_.empty()) log_.add("in " + std::exchange(line_, {}));
            return c;
        }
        byte_ = traits_type::to_char_type(c);
        if (byte_ == '\n') {
            log_.add("in " + std::exchange(line_, {}));
        } else {
            line_.push_back(byte_);
        }
        setg(&byte_, &byte_, &byte_ + 1);
        return c;
    }

private:
    std::streambuf& from_;
    fake::FakeLog& log_;
    std::string line_;
    char byte_ = 0;
};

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
            accessibility.app = fake::appFrom(json::parse(file));
        } catch (const std::exception& e) {
            std::cerr << "foldcast_fake: can't read the tree in " << path << ": " << e.what() << '\n';
            return 3;
        }
    }
    std::optional<fake::FakeWorld> world;
    if (const char* path = std::getenv("FOLDCAST_FAKE_WORLD")) {
        try {
            world.emplace(path);
        } catch (const std::exception& e) {
            std::cerr << "foldcast_fake: can't read the world in " << path << ": " << e.what() << '\n';
            return 3;
        }
        accessibility.front = [&world] { return world->front(); };
    }
    Backends backends{
        .loadHid =
            [&] {
                auto hid = std::make_unique<fake::FakeHid>(log);
                configure(*hid, refuse);
                if (world) {
                    hid->accepts = [&world, accepts = hid->accepts](const fake::Dispatched& d) {
                        const bool accepted = accepts(d);
                        const bool lifted = d.kind == fake::Dispatched::Kind::touch && !d.hand.touch && d.hand.eventMask != 4;
                        if (accepted && lifted) world->lifted(d.hand.x, d.hand.y);
                        return accepted;
                    };
                }
                return hid;
            },
        .accessibility = accessibility,
        .clock = clock,
        .debug = std::getenv("FOLDCAST_DEBUG") != nullptr,
    };
    NotedInput noted(*std::cin.rdbuf(), log);
    std::istream in(&noted);
    ToolIo io{in, std::cout, std::cerr};
    return toolMain(std::vector<std::string>(argv + 1, argv + argc), backends, io);
}
