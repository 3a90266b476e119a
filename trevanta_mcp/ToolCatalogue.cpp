#include "trevanta_mcp/ToolCatalogue.h"

#include <string>
#include <utility>

#include "OstrelKit/agentlink/AgentVocabulary.h"

namespace mcp::ToolCatalogue {
namespace {

using ostrel::AgentVocabulary::PropertyRow;
using ostrel::AgentVocabulary::ToolRow;

Value stringList(const std::vector<std::string_view>& list) {
    Value out = Value::array();
    for (auto s : list) out.push_back(std::string(s));
    return out;
}

Value propertiesOf(const std::vector<PropertyRow>& rows);

Value schemaOf(const PropertyRow& row) {
    Value schema = Value::object();
    if (!row.type.empty()) schema["type"] = std::string(row.type);
    // The innermost schema of nested arrays carries the values.
    Value* inner = &schema;
    for (auto type : row.items) {
        (*inner)["items"] = Value{{"type", std::string(type)}};
        inner = &(*inner)["items"];
    }
    if (!row.values.empty()) (*inner)["enum"] = stringList(row.values);
    if (!row.itemProperties.empty()) {
        (*inner)["properties"] = propertiesOf(row.itemProperties);
        (*inner)["required"] = stringList(row.itemRequired);
    }
    if (std::string said = ostrel::AgentVocabulary::advertised(row); !said.empty())
        schema["description"] = std::move(said);
    return schema;
}

Value propertiesOf(const std::vector<PropertyRow>& rows) {
    Value properties = Value::object();
    for (const auto& row : rows) properties[std::string(row.key)] = schemaOf(row);
    return properties;
}

Value definitionOf(const ToolRow& row) {
    Value input{{"type", "object"}, {"properties", propertiesOf(row.properties)}};
    if (row.required) input["required"] = stringList(*row.required);
    return Value{
        {"name", std::string(row.name)}, {"description", std::string(row.description)}, {"inputSchema", input}};
}

Value build() {
    Value list = Value::array();
    for (const ToolRow& row : ostrel::AgentVocabulary::tools()) list.push_back(definitionOf(row));
    return list;
}

}  // namespace

const Value& definitions() {
    static const Value list = build();
    return list;
}

}  // namespace mcp::ToolCatalogue
