#include "trevanta_mcp/ToolCatalogue.h"

#include <map>
#include <stdexcept>
#include <string>

#include "trevanta_mcp/catalogue/ToolRows.h"

namespace mcp::ToolCatalogue {
namespace {

using catalogue::PropertyRow;
using catalogue::ToolRow;

// Where each tool stands in the list; the rows come grouped by subject.
constexpr std::string_view kOrder[] = {
    "trevanta_guide",    "trevanta_status",      "open_project",   "describe_project", "undo",
    "edit_title",        "edit_callout",         "edit_camera",    "set_style",        "edit_timeline",
    "edit_devices",      "edit_audio",           "edit_captions",  "apply_board",      "make_video",
    "polish_project",    "export_project",       "save_project",   "inspect_media",    "list_presets",
    "list_simulators",   "make_videos_for_app",  "simulator_app",  "record",           "gesture",
    "analyze_recording", "generate_captions",    "create_project", "open_in_trevanta", "review_project",
    "render_frame",      "render_contact_sheet", "render_demo",
};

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
    if (!row.description.empty()) schema["description"] = std::string(row.description);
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
    std::map<std::string_view, ToolRow> byName;
    for (auto* group : {&catalogue::projectTools, &catalogue::styleTools, &catalogue::mediaTools})
        for (auto& row : (*group)()) byName.emplace(row.name, std::move(row));
    Value list = Value::array();
    for (auto name : kOrder) {
        auto found = byName.find(name);
        if (found == byName.end())
            throw std::logic_error("The tool catalogue has no row for " + std::string(name) + ".");
        list.push_back(definitionOf(found->second));
    }
    return list;
}

}  // namespace

const Value& definitions() {
    static const Value list = build();
    return list;
}

const std::vector<std::string_view>& names() {
    static const std::vector<std::string_view> list(std::begin(kOrder), std::end(kOrder));
    return list;
}

}  // namespace mcp::ToolCatalogue
