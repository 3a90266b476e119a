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

inline Value refusal(const std::string& sentence) { return ToolDispatch::toolResult(sentence, true); }

// The value of a framework step, or its failure as the tool's error.
template <class T>
T done(ostrel::Result<T, ostrel::ExportError> result) {
    if (!result) throw ToolError(result.error().description());
    return std::move(*result);
}

}  // namespace mcp::arg
