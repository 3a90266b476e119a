#pragma once
// How the local tools read their arguments: a value of the wrong JSON type
// counts as absent.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/platform/Result.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/NotesGuard.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp::arg {

inline std::optional<std::string> text(const Value& args, const char* key) {
    auto found = args.find(key);
    if (found == args.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A text that is there and not empty.
inline std::optional<std::string> filled(const Value& args, const char* key) {
    auto value = text(args, key);
    return value && !value->empty() ? value : std::nullopt;
}

inline std::optional<double> number(const Value& args, const char* key) {
    auto found = args.find(key);
    if (found == args.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

inline bool flag(const Value& args, const char* key, bool absent = false) {
    auto found = args.find(key);
    return found != args.end() && found->is_boolean() ? found->get<bool>() : absent;
}

// The member whose text holds U+0000 anywhere, or another control character
// where it names a file (the notes guard's path keys); none when all are
// plain. The system would read such a path up to its first NUL only, so the
// checks and the write would see two different files.
inline std::optional<std::string> controlText(const Value& value, const std::string& key = "arguments",
                                              bool path = false) {
    if (value.is_string()) {
        const std::string& t = value.get_ref<const std::string&>();
        for (char c : t) {
            const auto u = static_cast<unsigned char>(c);
            if (u == 0 || (path && (u < 0x20 || u == 0x7F))) return key;
        }
        return std::nullopt;
    }
    if (value.is_array()) {
        for (const auto& item : value)
            if (auto found = controlText(item, key, path)) return found;
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (auto found = controlText(it.value(), it.key(), path || NotesGuard::pathKeys().count(it.key())))
                return found;
    }
    return std::nullopt;
}

inline Value refusal(const std::string& sentence) { return ToolDispatch::toolResult(sentence, true); }

// The value of a framework step, or its failure as the tool's error.
template <class T>
T done(ostrel::Result<T, ostrel::ExportError> result) {
    if (!result) throw ToolError(result.error().description());
    return std::move(*result);
}

}  // namespace mcp::arg
