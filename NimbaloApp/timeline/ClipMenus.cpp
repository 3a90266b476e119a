#include "NimbaloApp/timeline/ClipMenus.h"

#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/CommandItems.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/ClipChipLayout.h"
#include "NimbaloApp/timeline/ToolRules.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::clipmenus {

namespace {

std::string clipNumber(double v) { return ostrel::NumText::general(v, 6); }

std::vector<MenuSpec> speedItems(Features& f, std::optional<int> select) {
    std::vector<MenuSpec> items;
    for (double speed : tools::kClipSpeeds) {
        CommandCall call{.speed = speed};
        if (select) call.clip = *select;
        items.push_back(Menus::commandItem(f, CommandId::setClipSpeed, "speed." + clipNumber(speed),
                                           clipNumber(speed) + "\u00d7", call));
    }
    return items;
}

MenuSpec transitionMenu(Features& f, int index) {
    const auto current = f.clips.transition(index);
    std::vector<MenuSpec> items;
    items.push_back(MenuSpec::item("transition.cut", "Cut", "", true, [&f, index] {
                        refused(f.model, f.clips.setTransition(std::nullopt, index));
                    }).withCheck(!current));
    for (const auto& look : clipchip::transitionLooks()) {
        const auto kind = look.kind;
        items.push_back(MenuSpec::item(std::string("transition.") + std::string(ostrel::caseName(kind)), look.title, "",
                                       true, [&f, index, kind] { refused(f.model, f.clips.setTransition(kind, index)); })
                            .withCheck(current == kind));
    }
    items.push_back(MenuSpec::separator());
    items.push_back(Menus::contextItem(f, CommandId::useTransitionAtEveryCut, "transition.every", {},
                                       CommandCall{.clip = index}));
    return MenuSpec::menu("transition", "Transition In", std::move(items));
}

MenuSpec slipMenu(Features& f, int index) {
    std::vector<MenuSpec> items;
    for (double step : {-1.0, -0.25, 0.25, 1.0}) {
        const std::string title = step < 0 ? "Show " + clipNumber(-step) + " s Earlier"
                                           : "Show " + clipNumber(step) + " s Later";
        MenuSpec item = Menus::commandItem(f, CommandId::slipClip, "slip." + clipNumber(step), title,
                                           CommandCall{.seconds = step, .clip = index});
        item.help.clear();  // the submenu says it once
        items.push_back(std::move(item));
    }
    auto menu = MenuSpec::menu("slip", "Slip", std::move(items));
    menu.withHelp(Commands::get(CommandId::slipClip).help);
    return menu;
}

void addRecordingSection(Features& f, std::vector<MenuSpec>& items, int index, int64_t n) {
    const CommandCall onClip{.clip = index};
    items.push_back(MenuSpec::separator());
    items.push_back(MenuSpec::item("recording.header", "Recording: " + f.clips.recordingName(n), "", false, {}));
    items.push_back(Menus::contextItem(f, CommandId::moveRecordingEarlier, "recording.earlier", {}, onClip));
    items.push_back(Menus::contextItem(f, CommandId::moveRecordingLater, "recording.later", {}, onClip));
    if (f.clips.isScreenshot(n)) {
        std::vector<MenuSpec> holds;
        const double hold = f.clips.hold(n);
        for (double length : {2.0, 3.0, 5.0, 8.0})
            holds.push_back(MenuSpec::item("hold." + clipNumber(length), clipNumber(length) + " s", "", true,
                                           [&f, n, length] { f.clips.setHold(n, length); })
                                .withCheck(std::fabs(hold - length) < 0.01));
        items.push_back(MenuSpec::menu("recording.hold", "Hold For", std::move(holds)));
    }
    items.push_back(Menus::contextItem(f, CommandId::replaceRecording, "recording.replace", {}, onClip));
    items.push_back(Menus::contextItem(f, CommandId::removeRecording, "recording.remove", {}, onClip));
}

// A marker's command in the palette's wording; `instead` runs in its place when set.
MenuSpec marker(Features& f, CommandId id, std::string menuId, const std::function<void()>& instead) {
    const Command& c = Commands::get(id);
    MenuSpec item = Menus::commandItem(f, id, std::move(menuId), c.palette.title);
    if (instead) item.action = instead;
    return item;
}

}  // namespace

std::vector<MenuSpec> clipMenu(Features& f, int index, const std::optional<std::string>& label) {
    std::vector<MenuSpec> items;
    if (index >= 1) items.push_back(transitionMenu(f, index));
    items.push_back(MenuSpec::menu("speed", "Speed", speedItems(f, index)));
    if (label != "Freeze") items.push_back(slipMenu(f, index));
    MenuSpec remove =
        Menus::commandItem(f, CommandId::deleteClipAtPlayhead, "delete", "Delete Clip", CommandCall{.clip = index});
    remove.shortcut.clear();  // a context menu binds no key
    items.push_back(std::move(remove));
    if (const auto n = f.clips.recording(index)) addRecordingSection(f, items, index, *n);
    return items;
}

std::vector<MenuSpec> recordingMenu(Features& f, const MarkerHooks& hooks) {
    std::vector<MenuSpec> items;
    // The shortcut is named in the title: a context menu binds no key.
    const Command& split = Commands::get(CommandId::splitAtPlayhead);
    MenuSpec splitItem = Menus::commandItem(f, split.id, "split", Commands::withKey(split.id, split.title + " ({key})"));
    splitItem.shortcut.clear();
    items.push_back(std::move(splitItem));
    items.push_back(marker(f, CommandId::addRotationMarker, "rotation", hooks.addRotationMarker));
    if (f.model.style().deviceSize == ostrel::DeviceSize::duo)
        items.push_back(marker(f, CommandId::addFoldKeyframe, "fold", hooks.addFoldMarker));
    items.push_back(MenuSpec::menu("speed", "Speed", speedItems(f, std::nullopt)));
    std::vector<MenuSpec> freezes;
    for (double length : tools::kFreezeLengths) {
        MenuSpec hold = Menus::commandItem(f, CommandId::freezeFrame, "freeze." + clipNumber(length),
                                           "Hold " + clipNumber(length) + " s", CommandCall{false, length});
        hold.shortcut.clear();  // the menu bar's freeze is two seconds
        freezes.push_back(std::move(hold));
    }
    items.push_back(MenuSpec::menu("freeze", "Freeze Frame", std::move(freezes)));
    return items;
}

std::string stillTitle(double seconds) {
    return "Shows for " + ostrel::NumText::general(std::round(seconds), 12) + " s";
}

std::vector<MenuSpec> stillLengthMenu(Features& f, double seconds) {
    std::vector<MenuSpec> items;
    for (double n : {3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 15.0, 20.0, 30.0})
        items.push_back(MenuSpec::item("still." + clipNumber(n), clipNumber(n) + " seconds", "", true,
                                       [&f, n] { refused(f.model, f.clips.setStillLength(n)); })
                            .withCheck(std::fabs(seconds - n) < 0.01));
    return items;
}

}  // namespace nimbalo::clipmenus
