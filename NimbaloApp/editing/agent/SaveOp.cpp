#include "NimbaloApp/editing/agent/SaveOp.h"

#include <system_error>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo::SaveOp {

namespace fs = std::filesystem;
namespace json = ostrel::json;

namespace {

constexpr std::string_view kPackage = ".kestrune";

bool samePlace(const fs::path& a, const fs::path& b) {
    return a.lexically_normal() == b.lexically_normal() || ostrel::SafeFs::sameFile(a, b);
}

// Where to save; empty or none: where it was saved.
struct Asked {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::saveProject;
    std::optional<std::string> path;
    static const AgentArgs::Fields<Asked>& fields() {
        static const AgentArgs::Fields<Asked> all = {AgentArgs::field("path", &Asked::path)};
        return all;
    }
};

}  // namespace

Plan read(const SavePort* document, const json::Value& args) {
    if (!document || !document->save) throw Refusal("FAILED", "This window has no document.");
    const std::string given = AgentArgs::parse<Asked>(args).path.value_or("");
    if (given.empty()) {
        if (!document->file)
            throw Refusal("NEEDS_PATH", "This project was never saved: give path, where its .kestrune package goes.");
        return Plan{*document->file, false};
    }
    std::string path = given;
    if (!path.ends_with(kPackage)) path += kPackage;
    std::error_code ec;
    fs::path to(path);
    if (to.is_relative()) to = fs::current_path(ec) / to;
    to = to.lexically_normal();
    const bool own = document->file && samePlace(to, *document->file);
    if (!own && (fs::exists(fs::symlink_status(to, ec)) || fs::exists(to, ec)))
        throw Refusal("EXISTS", "Something is already at " + path + "; choose another path.");
    return Plan{to, !own};
}

ostrel::Task<json::Value> run(Features& window, json::Value args, const SavePort* document) {
    const Plan plan = read(document, args);
    const auto save = document->save;
    const std::optional<std::string> error = co_await save(plan.to, plan.as, window.model.tasks().token());
    if (error) throw Refusal("FAILED", "Saving failed: " + *error);
    co_return json::Value::object();
}

}  // namespace nimbalo::SaveOp
