#include "NimbaloApp/shell/MCPSettings.h"

#include <QString>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo::MCPSettings {

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string couldntWrite(const fs::path& file, const std::string& why) {
    return "Couldn't write " + file.filename().string() + ": " + why;
}

// Where the file's bytes go: the target of a symbolic link, else the path.
fs::path writtenPath(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
    const fs::path target = fs::read_symlink(file, ec);
    if (ec) return file;
    return target.is_absolute() ? target : (file.parent_path() / target).lexically_normal();
}

}  // namespace

bool isBundled(const std::optional<fs::path>& executableFolder) {
    std::error_code ec;
    return executableFolder && fs::exists(*executableFolder / serverFile, ec);
}

std::string serverPath(const std::optional<fs::path>& executableFolder) {
    return isBundled(executableFolder) ? (*executableFolder / serverFile).string() : std::string(fixedServerPath);
}

fs::path claudeDesktopFile() {
    fs::path config;
    if (const char* set = std::getenv("XDG_CONFIG_HOME"); set && *set == '/')
        config = set;
    else if (const char* home = std::getenv("HOME"))
        config = fs::path(home) / ".config";
    return config / "Claude" / "claude_desktop_config.json";
}

fs::path cursorFile(const fs::path& home) { return home / ".cursor" / "mcp.json"; }

std::string installConfig(const fs::path& file, const std::string& appName, const std::string& serverPath) {
    const fs::path target = writtenPath(file);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return couldntWrite(file, ec.message());
    nlohmann::json top = nlohmann::json::object();
    if (fs::exists(target, ec)) {
        const auto read = ostrel::SafeFs::readAll(target);
        if (!read.ok()) return couldntWrite(file, read.error().description);
        const std::string& text = read.value();
        if (!QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().isEmpty()) {
            const std::string refused =
                file.filename().string() +
                " isn't plain JSON Trevanta can safely change (it may have comments or a trailing comma), so it was "
                "left alone. Use Copy JSON Config and add Trevanta by hand.";
            try {
                top = nlohmann::json::parse(text);
            } catch (const nlohmann::json::exception&) {
                return refused;
            }
            if (!top.is_object()) return refused;
            if (top.contains("mcpServers") && !top["mcpServers"].is_object()) return refused;
        }
    }
    nlohmann::json servers = top.contains("mcpServers") ? top["mcpServers"] : nlohmann::json::object();
    if (const auto old = servers.find("kestrune"); old != servers.end() && old->is_object()) {
        const auto command = old->find("command");
        if (command != old->end() && command->is_string() &&
            (endsWith(command->get<std::string>(), "/kestrune-mcp") ||
             endsWith(command->get<std::string>(), "/trevanta-mcp")))
            servers.erase("kestrune");
    }
    servers["trevanta"] = {{"command", serverPath}};
    top["mcpServers"] = std::move(servers);
    std::string out;
    try {
        out = top.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        return couldntWrite(file, e.what());
    }
    if (const auto written = ostrel::SafeFs::writeAtomic(target, out); !written.ok())
        return couldntWrite(file, written.error().description);
    return "Installed Trevanta MCP in " + appName + ". Restart " + appName + " to connect.";
}

std::string claudeCodeCommand(const std::string& serverPath) {
    return "claude mcp add trevanta -- \"" + serverPath + "\"";
}

std::string jsonConfig(const std::string& serverPath) {
    return nlohmann::json({{"mcpServers", {{"trevanta", {{"command", serverPath}}}}}}).dump(2);
}

}  // namespace nimbalo::MCPSettings
