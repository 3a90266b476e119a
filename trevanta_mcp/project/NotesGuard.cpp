#include "trevanta_mcp/project/NotesGuard.h"

#include <filesystem>
#include <system_error>

#include "OstrelKit/platform/TextUnits.h"
#include "OstrelKit/simulator/ScreenText.h"

namespace mcp::NotesGuard {
namespace {

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// "folder/name.ext": the last non-empty part holds a dot, not in front.
bool endsInFileName(std::string_view text) {
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    const size_t slash = text.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? text : text.substr(slash + 1);
    return !last.empty() && last.front() != '.' && last.find('.') != std::string_view::npos;
}

bool existsAt(const std::string& text) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(text).lexically_normal(), error);
}

std::optional<std::string> fileIn(const std::string& raw) {
    const std::string text = ostrel::TextUnits::trimmed(raw);
    if (text.empty()) return std::nullopt;
    // Only a step up a folder counts, so "Loading..." stays words.
    const bool stepsUp = text.find("../") != std::string::npos || text.find("/..") != std::string::npos;
    if (startsWith(text, "/") || startsWith(text, "~") || startsWith(text, "$") ||
        startsWith(ostrel::TextUnits::lowercased(text), "file:") || stepsUp)
        return text;
    if (text.find('/') != std::string::npos && (existsAt(text) || endsInFileName(text))) return text;
    return std::nullopt;
}

std::optional<std::string> search(const Value& value, std::optional<std::string_view> key, int depth) {
    if (key && pathKeys().count(*key)) return std::string(*key);
    if (value.is_string()) return fileIn(value.get_ref<const std::string&>());
    if (!value.is_array() && !value.is_object()) return std::nullopt;
    if (depth >= kMaxDepth) return std::string(key.value_or("…"));
    if (value.is_array()) {
        for (const auto& element : value)
            if (auto found = search(element, std::nullopt, depth + 1)) return found;
        return std::nullopt;
    }
    for (const auto& [entryKey, entry] : value.items())
        if (auto found = search(entry, std::string_view(entryKey), depth + 1)) return found;
    return std::nullopt;
}

}  // namespace

const std::set<std::string_view>& pathKeys() {
    static const std::set<std::string_view> keys{
        "app_path",      "brand_logo",  "captions_file",       "face_cam", "folder", "input_path", "logo",
        "music_path",    "output_path", "output_project_path", "path",     "paths",  "picture",    "project_path",
        "save_srt_path", "output_dir",  "extra_devices",
    };
    return keys;
}

std::optional<std::string> notesPath(const Value& value, std::optional<std::string_view> key) {
    return search(value, key, 0);
}

bool aimsAtControl(const Value& shots) {
    if (!shots.is_array()) return false;
    for (const auto& shot : shots) {
        if (!shot.is_object()) continue;
        const auto frame = shot.find("frame");
        if (frame == shot.end() || !frame->is_object()) continue;
        const auto control = frame->find("control");
        if (control != frame->end() && control->is_string()) return true;
    }
    return false;
}

TextWait::TextWait(Verdict verdict, ostrel::Scheduler& scheduler)
    : verdict_(std::move(verdict)), scheduler_(scheduler) {}

ostrel::Task<> TextWait::readyToReadText(ostrel::CancelToken token) {
    const double start = scheduler_.now();
    while (!verdict_() && !waited_ && scheduler_.now() - start < kLimit)
        co_await ostrel::sleep(scheduler_, token, kStep);
    waited_ = true;
    // The accurate level only: fast recognition stays whatever the verdict.
    ostrel::ScreenText::setAllowed(verdict_().value_or(false));
}

}  // namespace mcp::NotesGuard
