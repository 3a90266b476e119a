#pragma once
// The simulator's outside tools as the fake tools program plays them: the
// driver, and du and ditto under their own names (links to the same program),
// answering from a scenario and logging every argument list. Every child a
// test starts must be gone when it ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "support/EventPump.h"
#include "support/FakeToolPids.h"
#include "support/GuiApp.h"
#include "support/VirtualScheduler.h"

namespace fakes {

// What a task under test came to.
template <class T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
    std::string error;  // a SimulatorError's sentence
};
template <>
struct Outcome<void> {
    bool done = false;
    bool value = false;
    std::string error;
};

template <class T>
ostrel::Task<> outcomeOf(ostrel::Task<T> task, Outcome<T>& out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out.value = true;
        } else {
            out.value = co_await std::move(task);
        }
    } catch (const ostrel::SimulatorError& e) {
        out.error = e.what();
    } catch (const std::exception& e) {
        // Any other failure ends the wait too, rather than hanging the test.
        out.error = std::string("not a simulator error: ") + e.what();
    }
    out.done = true;
}

class FakeSimulatorWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication<QCoreApplication>();
        ASSERT_TRUE(dir.isValid());
        root = std::filesystem::path(dir.path().toStdString());
        std::filesystem::create_directories(root / "bin");
        std::filesystem::create_symlink(KESTRUNE_FAKE_TOOLS, root / "bin" / "du");
        std::filesystem::create_symlink(KESTRUNE_FAKE_TOOLS, root / "bin" / "ditto");
        setenv("KESTRUNE_XCRUN", KESTRUNE_FAKE_TOOLS, 1);
        setenv("KESTRUNE_DU", (root / "bin" / "du").c_str(), 1);
        setenv("KESTRUNE_DITTO", (root / "bin" / "ditto").c_str(), 1);
        setenv("KESTRUNE_FAKE_SCENARIO", (root / "scenario.json").c_str(), 1);
        setenv("KESTRUNE_FAKE_LOG", (root / "argv.log").c_str(), 1);
        setenv("KESTRUNE_FAKE_PIDS", (root / "pids").c_str(), 1);
        // Our temporary folders land in the test's own.
        std::filesystem::create_directories(root / "tmp");
        setenv("TMPDIR", (root / "tmp").c_str(), 1);
        scenario(nlohmann::json::object());
    }
    void TearDown() override {
        EXPECT_TRUE(livingFakeTools(root / "pids").empty());
        for (const char* name : {"KESTRUNE_XCRUN", "KESTRUNE_DU", "KESTRUNE_DITTO", "KESTRUNE_FAKE_SCENARIO",
                                 "KESTRUNE_FAKE_LOG", "KESTRUNE_FAKE_PIDS", "TMPDIR"})
            unsetenv(name);
    }

    void scenario(const nlohmann::json& s) { std::ofstream(root / "scenario.json") << s.dump(); }
    // A scenario of replies only.
    // A vector: a braced single reply would otherwise bind as itself, not a list.
    void replies(const std::vector<nlohmann::json>& list) { scenario({{"replies", list}}); }
    // Whole lines only: a tool still running may be half-way through writing its own.
    std::vector<std::vector<std::string>> calls() const {
        std::vector<std::vector<std::string>> out;
        std::ifstream in(root / "argv.log");
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(nlohmann::json::parse(text.substr(start, end - start)).get<std::vector<std::string>>());
        return out;
    }
    // The entries of the temporary folder whose names start with `prefix`.
    std::vector<std::string> leftIn(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(root / "tmp"))
            if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().filename().string());
        return out;
    }
    std::filesystem::path folder(const std::string& name) const {
        std::filesystem::create_directories(root / name);
        return root / name;
    }

    // Runs `task` to its end, the clock moving a hundredth of a second a turn.
    template <class T>
    Outcome<T> finish(ostrel::Task<T> task) {
        Outcome<T> out;
        ostrel::Task<> running = outcomeOf(std::move(task), out);
        EXPECT_TRUE(pumpUntil([&] { return out.done; }, std::chrono::seconds(1800), [&] { clock.advance(0.01); }));
        return out;
    }

    QTemporaryDir dir;
    std::filesystem::path root;
    VirtualScheduler clock;
    ostrel::SimulatorDevice device{"UDID-1", "iPhone 15"};
};

}  // namespace fakes
