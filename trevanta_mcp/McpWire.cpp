#include "trevanta_mcp/McpWire.h"

#include "OstrelKit/platform/JsonDepth.h"

namespace mcp::McpWire {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<Value> parseLine(std::string_view line) {
    while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
    if (line.empty() || line.size() > kMaxLineBytes || line.front() != '{') return std::nullopt;
    if (!ostrel::json::nestsWithin(line, kMaxLineDepth)) return std::nullopt;
    Value message = Value::parse(line, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return std::nullopt;
    return message;
}

std::optional<std::string> replyLine(const Value& reply) {
    try {
        return reply.dump() + "\n";
    } catch (const Value::exception&) {
        // Text that is not UTF-8 cannot be sent; the reply is dropped.
        return std::nullopt;
    }
}

}  // namespace mcp::McpWire
