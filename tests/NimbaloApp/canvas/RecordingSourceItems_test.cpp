#include <gtest/gtest.h>

#include "NimbaloApp/canvas/RecordingSourceItems.h"
#include "NimbaloApp/shell/Menus.h"
#include "RecordRig.h"

namespace nimbalo {
namespace {

using test::RecordRig;

// The items of the rig's window, as the record button builds them.
struct SourceMenuRig {
    RecordRig& rig;
    std::vector<std::string> asked{};  // what the trust was asked, in order
    bool trusted = false;

    std::vector<MenuSpec> items(bool allowed) {
        RecordingSourceItems::Inputs in;
        in.sources = rig.f().recording.recordingSources();
        in.windowsAllowed = allowed;
        in.defaults = &rig.defaults();
        in.shortcuts = RecordingSourceItems::shortcutsOn(in.defaults);
        in.trust.trusted = [this] {
            asked.push_back(RecordingSourceItems::shortcutsOn(&rig.defaults()) ? "trusted? (stored on)"
                                                                               : "trusted? (stored off)");
            return trusted;
        };
        in.trust.request = [this] { asked.push_back("request"); };
        in.onWindow = [this](std::function<void(Features&)> op) -> std::function<void()> {
            return [this, op] { op(rig.f()); };
        };
        return RecordingSourceItems::items(in);
    }
    std::string dump(bool allowed) { return Menus::dump(MenuSpec::menu("m", "Record", items(allowed))); }
};

const MenuSpec* findItem(const std::vector<MenuSpec>& items, const std::string& id) {
    for (const MenuSpec& i : items)
        if (const MenuSpec* hit = i.id == id ? &i : i.find(id)) return hit;
    return nullptr;
}

TEST(RecordingSourceItems, SectionsFollowTheSourcesAndThePermission) {
    struct Case {
        const char* name;
        std::vector<SimulatorDevice> sims;
        std::vector<IPhoneDevice> devices;
        std::vector<MacWindow> windows;
        bool allowed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"capture not allowed, one simulator", {{"A1", "iPhone 16"}}, {}, {}, false,
         "Record >\n"
         "  Simulators  (off)\n"
         "  iPhone 16\n"
         "  ---\n"
         "  This Mac  (off)\n"
         "  Mac Window\u2026\n"},
        {"allowed, no window, two simulators", {{"A1", "iPhone 16"}, {"B2", "iPad Air"}}, {}, {}, true,
         "Record >\n"
         "  Simulators  (off)\n"
         "  iPhone 16\n"
         "  iPad Air\n"
         "  ---\n"
         "  This Mac  (off)\n"
         "  No Windows Open  (off)\n"
         "  [ ] Show Keyboard Shortcuts\n"},
        {"a device and windows", {}, {{"D1", "Al's iPAD"}}, {{7, "Notes", "Ideas"}, {9, "Mail", "Mail"}}, true,
         "Record >\n"
         "  Connected by Cable  (off)\n"
         "  Al's iPAD\n"
         "  ---\n"
         "  This Mac  (off)\n"
         "  Mac Window >\n"
         "    Notes \u2014 Ideas\n"
         "    Mail\n"
         "  [ ] Show Keyboard Shortcuts\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordRig rig;
        rig.recorders.sims = c.sims;
        rig.recorders.devices = c.devices;
        rig.recorders.shown = c.windows;
        rig.list();
        SourceMenuRig menu{rig};
        EXPECT_EQ(menu.dump(c.allowed), c.expected);
    }
}

TEST(RecordingSourceItems, EachItemCallsItsOperation) {
    RecordRig rig;
    rig.recorders.sims = {{"A1", "iPhone 16"}};
    rig.recorders.shown = {{7, "Notes", "Ideas"}};
    rig.list();
    SourceMenuRig menu{rig};
    auto items = menu.items(true);
    ASSERT_NE(findItem(items, "file.record.win-7"), nullptr);
    EXPECT_TRUE(findItem(items, "file.record.win-7")->trigger());
    rig.rig.clock.turn();
    EXPECT_EQ(rig.recorders.started, std::vector<std::string>{"Notes"});

    items = menu.items(false);
    EXPECT_TRUE(findItem(items, "file.record.ask")->trigger());
    EXPECT_EQ(rig.recorders.accessAsked, 1);
}

TEST(RecordingSourceItems, TheSwitchStoresFirstAndAsksOnlyWhenTurnedOnUntrusted) {
    struct Case {
        const char* name;
        bool storedBefore;
        bool trusted;
        bool storedAfter;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {"on, untrusted", false, false, true, {"trusted? (stored on)", "request"}},
        {"on, trusted", false, true, true, {"trusted? (stored on)"}},
        {"off asks nothing", true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordRig rig;
        rig.defaults().set(RecordingSourceItems::kShortcutsKey, c.storedBefore);
        SourceMenuRig menu{rig};
        menu.trusted = c.trusted;
        const auto items = menu.items(true);
        const MenuSpec* keys = findItem(items, "file.record.keys");
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->checked, c.storedBefore);
        EXPECT_TRUE(keys->trigger());
        EXPECT_EQ(RecordingSourceItems::shortcutsOn(&rig.defaults()), c.storedAfter);
        EXPECT_EQ(menu.asked, c.asked);
    }
}

TEST(RecordingSourceItems, TheSettingCountsOnlyAsABoolean) {
    RecordRig rig;
    EXPECT_FALSE(RecordingSourceItems::shortcutsOn(&rig.defaults()));
    rig.defaults().set(RecordingSourceItems::kShortcutsKey, QString("yes"));
    EXPECT_FALSE(RecordingSourceItems::shortcutsOn(&rig.defaults()));
    rig.defaults().set(RecordingSourceItems::kShortcutsKey, true);
    EXPECT_TRUE(RecordingSourceItems::shortcutsOn(&rig.defaults()));
    EXPECT_FALSE(RecordingSourceItems::shortcutsOn(nullptr));
}

TEST(RecordingSourceItems, WithoutAnXDisplayTheRequestSaysWhyInsteadOfAsking) {
    RecordRig rig;
    const char* had = std::getenv("DISPLAY");
    const std::string keep = had ? had : "";
    ::unsetenv("DISPLAY");
    const auto trust = RecordingSourceItems::displayTrust([&] { return rig.m().prompter(); });
    EXPECT_FALSE(trust.trusted());
    RecordingSourceItems::setShortcuts(&rig.defaults(), true, trust);
    ASSERT_EQ(rig.prompts.alerts.size(), 1u);
    EXPECT_EQ(rig.prompts.alerts[0].message, "Keyboard shortcuts can't be recorded here");
    ::setenv("DISPLAY", ":7", 1);
    EXPECT_TRUE(trust.trusted());
    if (had)
        ::setenv("DISPLAY", keep.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace
}  // namespace nimbalo
