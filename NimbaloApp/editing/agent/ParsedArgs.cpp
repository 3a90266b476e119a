#include "NimbaloApp/editing/agent/ParsedArgs.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace nimbalo::AgentArgs::rows {

namespace {

using ostrel::AgentVocabulary::PastRange;

void holds(const Row& row, std::initializer_list<std::string_view> types) {
    if (std::find(types.begin(), types.end(), row.type) == types.end())
        throw std::logic_error("The argument " + std::string(row.key) + " is " + std::string(row.type) +
                               ", not what its field reads.");
}

std::string keyOf(const Row& row) { return std::string(row.key); }
std::string member(std::string_view key) { return std::string(key); }

void holdsNumbers(const Row& row) {
    holds(row, {"array"});
    if (row.items != std::vector<std::string_view>{"number"})
        throw std::logic_error("The argument " + keyOf(row) + " is no list of numbers.");
}

}  // namespace

std::optional<double> number(const ostrel::json::Value& args, std::string_view key, ostrel::AgentToolId tool,
                             const Row& row) {
    const auto n = unheld(args, key, row);
    if (!n || !row.range) return n;
    const auto& range = *row.range;
    if (*n >= range.low && *n <= range.high) return n;
    if (row.past == PastRange::refused) throw outOfRange(tool, row.key);
    return std::clamp(*n, range.low, range.high);
}

std::optional<double> unheld(const ostrel::json::Value& args, std::string_view key, const Row& row) {
    holds(row, {"number", "integer"});
    return AgentArgs::number(args, member(key).c_str());
}

std::optional<float> single(const ostrel::json::Value& args, std::string_view key, const Row& row) {
    holds(row, {"number"});
    return AgentArgs::single(args, member(key).c_str());
}

std::optional<int64_t> integer(const ostrel::json::Value& args, std::string_view key, const Row& row) {
    holds(row, {"integer", "number"});
    return AgentArgs::integer(args, member(key).c_str());
}

double numberDefault(const Row& row) {
    if (!row.numberDefault) throw std::logic_error("The argument " + keyOf(row) + " declares no default.");
    return *row.numberDefault;
}

std::optional<bool> boolean(const ostrel::json::Value& args, std::string_view key, const Row& row) {
    holds(row, {"boolean"});
    return AgentArgs::boolean(args, member(key).c_str());
}

std::optional<std::string> text(const ostrel::json::Value& args, std::string_view key, const Row& row) {
    holds(row, {"string"});
    return AgentArgs::text(args, member(key).c_str());
}

std::optional<ostrel::Rgb> colour(const ostrel::json::Value& args, std::string_view key, const Row& row) {
    const auto given = text(args, key, row);
    return given ? std::optional(rgb(*given)) : std::nullopt;
}

std::optional<std::vector<std::optional<double>>> numbers(const ostrel::json::Value& args, std::string_view key,
                                                          const Row& row) {
    holdsNumbers(row);
    const ostrel::json::Value* list = AgentArgs::member(args, member(key).c_str());
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<std::optional<double>> out;
    for (const auto& item : *list) out.push_back(AgentArgs::number(&item));
    return out;
}

std::optional<std::array<double, 4>> four(const ostrel::json::Value& args, std::string_view key, const Row& row) {
    holdsNumbers(row);
    return AgentArgs::four(args, member(key).c_str());
}

std::optional<std::vector<std::string>> texts(const ostrel::json::Value& args, std::string_view key, const Row& row) {
    holds(row, {"array"});
    if (row.items != std::vector<std::string_view>{"string"})
        throw std::logic_error("The argument " + keyOf(row) + " is no list of texts.");
    const ostrel::json::Value* list = AgentArgs::member(args, member(key).c_str());
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : *list) {
        if (!item.is_string()) return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::optional<ostrel::json::Value> whole(const ostrel::json::Value& args, std::string_view key, const Row&) {
    const ostrel::json::Value* found = AgentArgs::member(args, member(key).c_str());
    return found ? std::optional(*found) : std::nullopt;
}

std::optional<std::string> choiceText(const ostrel::json::Value& args, std::string_view key, const Row& row,
                                      bool defaulted) {
    auto given = text(args, key, row);
    if (given || !defaulted) return given;
    if (row.choiceDefault.empty()) throw std::logic_error("The argument " + keyOf(row) + " declares no default.");
    return std::string(row.choiceDefault);
}

bool sent(const ostrel::json::Value& args, std::string_view key) {
    return AgentArgs::member(args, member(key).c_str()) != nullptr;
}

void listsChoices(const Row& row) {
    if (row.values.empty()) throw std::logic_error("The argument " + keyOf(row) + " lists no choices.");
}

}  // namespace nimbalo::AgentArgs::rows
