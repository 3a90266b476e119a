#pragma once
// What keeps files out of calls made for the application's notes: a call
// there works on one open project, and pictures, music and logos are added
// with the app's own buttons.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"

namespace mcp::NotesGuard {

using Value = nlohmann::json;

// Levels of arrays and objects searched; anything deeper counts as a file,
// since it cannot be searched whole.
constexpr int kMaxDepth = 100;

// The argument keys whose use counts as naming a file, whatever their value.
const std::set<std::string_view>& pathKeys();

// The text that names a file in `value` (given under `key`, if any): the key
// itself for a path-valued key, else a trimmed string that looks like a path
// or names something that exists; none when nothing does.
std::optional<std::string> notesPath(const Value& value, std::optional<std::string_view> key = std::nullopt);

// Whether a board's shots aim one at a named control on the screen: an
// entry whose "frame" is an object with a text "control".
bool aimsAtControl(const Value& shots);

// The wait for the recognition warm-up before a call that reads text off the
// screen. Only the first call waits, at most kLimit seconds; each call then
// allows the accurate level exactly when the warm-up has worked by then.
class TextWait {
public:
    static constexpr double kLimit = 10;
    static constexpr double kStep = 0.1;
    // The warm-up's verdict: none while it runs.
    using Verdict = std::function<std::optional<bool>()>;

    TextWait(Verdict verdict, ostrel::Scheduler& scheduler);

    ostrel::Task<> readyToReadText(ostrel::CancelToken token);

private:
    Verdict verdict_;
    ostrel::Scheduler& scheduler_;
    bool waited_ = false;
};

}  // namespace mcp::NotesGuard
