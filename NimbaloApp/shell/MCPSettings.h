#pragma once
// The rules of the Settings section that connects the editor to AI clients:
// where the agent server is, the client configuration files and how the
// editor's entry is merged into them, and the texts the copy buttons put on
// the clipboard. Every operation answers the section's one-line status.
#include <filesystem>
#include <optional>
#include <string>

namespace nimbalo::MCPSettings {

inline constexpr const char* serverFile = "trevanta-mcp";
inline constexpr const char* fixedServerPath = "/Applications/Trevanta.app/Contents/MacOS/trevanta-mcp";

// The agent server beside the editor's executable in `executableFolder`, when
// there is a file; otherwise the fixed path.
std::string serverPath(const std::optional<std::filesystem::path>& executableFolder);
bool isBundled(const std::optional<std::filesystem::path>& executableFolder);

// The two clients' configuration files.
std::filesystem::path claudeDesktopFile();  // $XDG_CONFIG_HOME/Claude/claude_desktop_config.json
std::filesystem::path cursorFile(const std::filesystem::path& home);

// Installs the editor's entry into the client's file at `file` (at its target
// when it is a symbolic link), keeping everything else; the status to show.
std::string installConfig(const std::filesystem::path& file, const std::string& appName,
                          const std::string& serverPath);

// The texts the copy buttons put on the clipboard, and their statuses.
std::string claudeCodeCommand(const std::string& serverPath);
std::string jsonConfig(const std::string& serverPath);
inline constexpr const char* copiedCommand = "Copied `claude mcp add` command.";
inline constexpr const char* copiedJson = "Copied MCP JSON config for ChatGPT / VS Code.";

}  // namespace nimbalo::MCPSettings
