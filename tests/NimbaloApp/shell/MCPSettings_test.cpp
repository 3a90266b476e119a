// Installing the agent server into AI clients' files: the editor's entry
// merged in, everything else kept, and a file it cannot safely read left
// byte for byte as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../../OstrelKit/project/TempFolder.h"
#include "NimbaloApp/shell/MCPSettings.h"

namespace nimbalo {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kServer = "/opt/trevanta/bin/trevanta-mcp";
const std::string kInstalled = "Installed Trevanta MCP in Cursor. Restart Cursor to connect.";
const std::string kLeftAlone =
    "mcp.json isn't plain JSON Trevanta can safely change (it may have comments or a trailing comma), so it was left "
    "alone. Use Copy JSON Config and add Trevanta by hand.";

TEST(MCPSettings, InstallMergesTheEntryAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::optional<std::string> before;  // none: no file
        std::string status;
        std::string after;  // the file's JSON; empty: byte for byte as before
    } cases[] = {
        {"no file", std::nullopt, kInstalled, R"({"mcpServers":{"trevanta":{"command":"/opt/trevanta/bin/trevanta-mcp"}}})"},
        {"white space", " \n\t ", kInstalled, R"({"mcpServers":{"trevanta":{"command":"/opt/trevanta/bin/trevanta-mcp"}}})"},
        {"others kept",
         R"({"z":1,"mcpServers":{"other":{"command":"x"},"trevanta":{"command":"old","args":["a"]}}})", kInstalled,
         R"({"mcpServers":{"other":{"command":"x"},"trevanta":{"command":"/opt/trevanta/bin/trevanta-mcp"}},"z":1})"},
        {"old entry of ours", R"({"mcpServers":{"kestrune":{"command":"/Apps/kestrune-mcp"}}})", kInstalled,
         R"({"mcpServers":{"trevanta":{"command":"/opt/trevanta/bin/trevanta-mcp"}}})"},
        {"foreign kestrune", R"({"mcpServers":{"kestrune":{"command":"/usr/bin/kestrune"}}})", kInstalled,
         R"({"mcpServers":{"kestrune":{"command":"/usr/bin/kestrune"},"trevanta":{"command":"/opt/trevanta/bin/trevanta-mcp"}}})"},
        {"comment", "{\n  // mine\n  \"mcpServers\": {}\n}\n", kLeftAlone, ""},
        {"trailing comma", R"({"mcpServers":{},})", kLeftAlone, ""},
        {"array", "[1]", kLeftAlone, ""},
        {"servers not an object", R"({"mcpServers":"x"})", kLeftAlone, ""},
    };
    for (const Case& c : cases) {
        TempFolder home;
        const fs::path file = home / ".cursor/mcp.json";
        if (c.before) home.file(".cursor/mcp.json", *c.before);
        EXPECT_EQ(MCPSettings::installConfig(file, "Cursor", kServer), c.status) << c.what;
        if (c.after.empty())
            EXPECT_EQ(TempFolder::contents(file), *c.before) << c.what;
        else
            EXPECT_EQ(json::parse(TempFolder::contents(file)), json::parse(c.after)) << c.what;
    }
}

TEST(MCPSettings, InstallingTwiceGivesTheSameBytesAtALinksTarget) {
    TempFolder home;
    const fs::path real = home.file("dotfiles/claude.json", R"({"b":2,"a":1})");
    fs::create_directories(home / "Claude");
    fs::create_symlink("../dotfiles/claude.json", home / "Claude/claude_desktop_config.json");
    const fs::path link = home / "Claude/claude_desktop_config.json";
    EXPECT_EQ(MCPSettings::installConfig(link, "Claude Desktop", kServer),
              "Installed Trevanta MCP in Claude Desktop. Restart Claude Desktop to connect.");
    const std::string once = TempFolder::contents(real);
    MCPSettings::installConfig(link, "Claude Desktop", kServer);
    EXPECT_EQ(TempFolder::contents(real), once);
    EXPECT_TRUE(fs::is_symlink(link));
    // Sorted keys, one member a line.
    EXPECT_LT(once.find("\"a\""), once.find("\"b\""));
    EXPECT_NE(once.find("\n"), std::string::npos);
}

TEST(MCPSettings, ServerPathAndClipboardTexts) {
    TempFolder bin;
    EXPECT_EQ(MCPSettings::serverPath(bin.path()), MCPSettings::fixedServerPath);
    EXPECT_FALSE(MCPSettings::isBundled(bin.path()));
    EXPECT_FALSE(MCPSettings::isBundled(std::nullopt));
    bin.file("trevanta-mcp", "");
    EXPECT_TRUE(MCPSettings::isBundled(bin.path()));
    EXPECT_EQ(MCPSettings::serverPath(bin.path()), (bin / "trevanta-mcp").string());
    EXPECT_EQ(MCPSettings::claudeCodeCommand("/a b/trevanta-mcp"), "claude mcp add trevanta -- \"/a b/trevanta-mcp\"");
    EXPECT_EQ(MCPSettings::jsonConfig("/x/trevanta-mcp"),
              "{\n  \"mcpServers\": {\n    \"trevanta\": {\n      \"command\": \"/x/trevanta-mcp\"\n    }\n  }\n}");
}

}  // namespace
}  // namespace nimbalo
