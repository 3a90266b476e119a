// The AI & MCP Server section: its badge, the switch that reaches the agent
// bridge only when the user changes it, the buttons and their status line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <fstream>

#include "../WidgetApp.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/shell/MCPSettings.h"
#include "NimbaloApp/shell/widgets/MCPSettingsPage.h"
#include "NimbaloApp/shell/widgets/SettingsPage.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

struct AiSettingsRig {
    QTemporaryDir folder;
    std::filesystem::path root{folder.path().toStdString()};
    Defaults defaults{root / "settings.json"};
    int updates = 0;
    AiSettingsRig() { ensureWidgetApplication(); }
    MCPSettingsPorts ports(bool sandboxed = false) {
        MCPSettingsPorts p;
        p.defaults = &defaults;
        p.switched = [this] { ++updates; };
        p.sandboxed = sandboxed;
        p.executableFolder = root / "bin";
        p.home = root / "home";
        p.claudeDesktopFile = root / "config/Claude/claude_desktop_config.json";
        return p;
    }
};

TEST(AiServerSettings, TheSwitchReachesTheBridgeOnlyWhenChanged) {
    AiSettingsRig rig;
    MCPSettingsPage page(rig.ports(), 420);
    EXPECT_EQ(rig.updates, 0);  // building the page starts or stops nothing
    EXPECT_TRUE(page.agents()->isChecked());
    page.agents()->setChecked(false);
    EXPECT_EQ(rig.updates, 1);
    EXPECT_FALSE(rig.defaults.boolOrTrue(SettingsPage::agentsKey));
    MCPSettingsPage again(rig.ports(), 420);
    EXPECT_FALSE(again.agents()->isChecked());
    EXPECT_EQ(rig.updates, 1);
}

TEST(AiServerSettings, SandboxedRunsKeepOnlyTheCopyButtons) {
    AiSettingsRig rig;
    MCPSettingsPage page(rig.ports(true), 420);
    const bool enabled[4] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(page.button(i)->isEnabled(), enabled[i]) << i;
    EXPECT_FALSE(page.agents()->isEnabled());
}

TEST(AiServerSettings, ButtonsReportInTheStatusLine) {
    AiSettingsRig rig;
    MCPSettingsPage page(rig.ports(), 420);
    EXPECT_EQ(page.badge()->text(), "App Bundle Needed");
    EXPECT_TRUE(page.status()->isHidden());
    page.button(1)->click();
    EXPECT_EQ(page.status()->text(), "Installed Trevanta MCP in Cursor. Restart Cursor to connect.");
    EXPECT_TRUE(std::filesystem::exists(rig.root / "home/.cursor/mcp.json"));
    page.button(2)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "claude mcp add trevanta -- \"" + std::string(MCPSettings::fixedServerPath) + "\"");
    EXPECT_EQ(page.status()->text(), "Copied `claude mcp add` command.");
}

TEST(AiServerSettings, Shot) {
    AiSettingsRig rig;
    std::filesystem::create_directories(rig.root / "bin");
    { std::ofstream(rig.root / "bin/trevanta-mcp") << ""; }
    QWidget holder;
    holder.setFixedWidth(SettingsPage::kWidth);
    auto* column = new QVBoxLayout(&holder);
    column->setContentsMargins(20, 20, 20, 20);
    auto* page = new MCPSettingsPage(rig.ports(), SettingsPage::kWidth - 40, &holder);
    column->addWidget(page);
    EXPECT_EQ(page->badge()->text(), "Ready");
    page->button(3)->click();
    EXPECT_EQ(page->status()->text(), "Copied MCP JSON config for ChatGPT / VS Code.");
    holder.adjustSize();
    EXPECT_EQ(holder.width(), 460);
    EXPECT_FALSE(saveShot(holder, "ai-server-settings.png").empty());
}

}  // namespace
}  // namespace nimbalo
