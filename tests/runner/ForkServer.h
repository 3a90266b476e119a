#pragma once

// A test program's tests forked from one loaded copy of it.
//
// ctest runs every test case as a process of its own, and a framework or editor
// test program loads about two hundred shared libraries before its first line
// of test code: that loading, most of it the dynamic loader's symbol look-ups,
// is most of what a short test costs. trevanta-test-run, the command ctest
// starts, asks a server made of the program itself for a fork that runs the
// case instead: the libraries are loaded and bound once per program, and each
// case still runs in a fresh process with its own arguments, environment,
// working folder and standard streams, and ends with its own exit status.

namespace trevanta::testrun {

// The variable that makes a test program a server; its value is the server's
// name (an abstract socket of the user's own).
inline constexpr const char* kServeVariable = "TREVANTA_TEST_SERVE";

// What a test case's process reports back: how it ended.
struct Ending {
    int kind = 0;  // 0: exited with `value`; 1: killed by signal `value`
    int value = 0;
};

// Serves fork requests on `name` until no request has come for a while and no
// case is running, then returns. Each fork returns from this function a second
// time, in the child, through `runCase` with the request's arguments; the
// server itself never returns into the tests.
using RunCase = int (*)(int argc, char** argv);
[[noreturn]] void serve(const char* name, RunCase runCase);

}  // namespace trevanta::testrun
