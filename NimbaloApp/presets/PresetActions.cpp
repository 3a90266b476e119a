#include "NimbaloApp/presets/PresetActions.h"
#include "NimbaloApp/model/Refusals.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {

namespace {

std::string plural(size_t n, const std::string& word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

ModelColor modelColor(const ostrel::Rgb& c) {
    return ModelColor{c.r, c.g, c.b, 1};
}

template <class Item>
const Item* findItem(const std::vector<Item>& items, const ostrel::Uuid& id) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
    return it == items.end() ? nullptr : &*it;
}

// The name of the saved look (or motion) `id`; none once it went.
std::optional<std::string> savedName(const PresetLibrary& library, bool look, const ostrel::Uuid& id) {
    if (look) {
        const SavedLook* item = findItem(library.looks, id);
        return item ? std::optional(item->name) : std::nullopt;
    }
    const SavedMotion* item = findItem(library.motions, id);
    return item ? std::optional(item->name) : std::nullopt;
}

}  // namespace

Look lookOf(const SavedLook& saved) {
    Look look;
    look.name = saved.name;
    look.summary = "Your look";
    look.background = saved.background;
    look.colors = std::pair{saved.color1, saved.color2};
    look.adjust = [style = saved.style](ostrel::Style& s) { copyLook(s, style); };
    look.userID = saved.id;
    look.backgroundImage = saved.backgroundImage;
    return look;
}

PresetActions::PresetActions(AppModel& model, HoverPreviews& hover, AppWide& app, Prompter& prompter)
    : model_(model), hover_(hover), app_(app), prompter_(prompter) {}

void PresetActions::store(PresetLibrary library) {
    app_.setPresets(std::move(library));
    if (const auto fault = app_.presets().save())
        model_.notify("Your presets couldn't be saved to disk: " + *fault);
}

ostrel::Task<std::optional<std::string>> PresetActions::askName(std::string title, std::string message,
                                                                std::string suggestion,
                                                                std::optional<std::string> checkbox) {
    const bool shown = checkbox.has_value();
    NameQuestion question{std::move(title), std::move(message), std::move(suggestion), std::move(checkbox)};
    const NameAnswer answer = co_await prompter_.named(std::move(question), asks_.token());
    app_.lastNameCheckbox = shown && answer.checkboxTicked;
    const std::string trimmed = QString::fromStdString(answer.text).trimmed().toStdString();
    if (!answer.saved || trimmed.empty()) co_return std::nullopt;
    co_return trimmed;
}

ostrel::Task<bool> PresetActions::confirmDeleting(std::string kind, std::string name) {
    if (AppModel::harness()) co_return true;
    // Cancel answers Return: the deletion cannot be undone.
    AlertQuestion question{
        "Delete the " + kind + " \u201C" + name + "\u201D?",
        "It goes from every project's tray, and can't be brought back with Undo. Projects already using it stay "
        "as they are.",
        {"Delete", "Cancel"},
        true,
        true};
    const auto end = co_await prompter_.alerted(std::move(question), asks_.token());
    co_return end == size_t(0);
}

ostrel::Task<> PresetActions::ended(ostrel::Task<bool> task) { co_await std::move(task); }

void PresetActions::askToSaveMotion() { asks_.keep(ended(saveCurrentMotion())); }

void PresetActions::askToSaveLook() { asks_.keep(ended(saveCurrentLook())); }

ostrel::Task<bool> PresetActions::saveCurrentMotion(std::optional<std::string> name,
                                                    std::optional<bool> includeMoves) {
    bool moves = includeMoves.value_or(false);
    if (!name) {
        const size_t shots = model_.shots().size();
        std::optional<std::string> checkbox;
        if (shots >= 1) checkbox = "Include the " + std::to_string(shots) + " camera and device move" + (shots == 1 ? "" : "s");
        std::string suggestion = "My Motion " + std::to_string(app_.presets().motions.size() + 1);
        name = co_await askName("Save Motion", "Name this motion to use it in any project.", std::move(suggestion),
                                std::move(checkbox));
        if (!name) co_return false;
        moves = app_.lastNameCheckbox;
    }
    const ostrel::Style& style = model_.style();
    SavedMotion saved;
    saved.name = *name;
    saved.motion = model_.motion();
    saved.speed = style.motionSpeed;
    saved.bounce = style.motionBounce;
    saved.blur = style.motionBlur;
    saved.autoZoom = style.autoZoom;
    saved.zoomHold = style.zoomHold;
    if (moves && !model_.shots().empty()) saved.shots = model_.shots();
    PresetLibrary library = app_.presets();
    library.motions.push_back(std::move(saved));
    store(std::move(library));
    co_return true;
}

ostrel::Task<bool> PresetActions::saveCurrentLook(std::optional<std::string> name) {
    if (!name) {
        std::string suggestion = "My Look " + std::to_string(app_.presets().looks.size() + 1);
        name = co_await askName("Save Look", "Name this look to use it in any project.", std::move(suggestion),
                                std::nullopt);
        if (!name) co_return false;
    }
    SavedLook saved;
    saved.name = *name;
    saved.style = model_.style();
    saved.background = model_.backgroundMode();
    saved.color1 = rgb(model_.color1());
    saved.color2 = rgb(model_.color2());
    saved.backgroundImage = model_.backgroundImage();
    PresetLibrary library = app_.presets();
    library.looks.push_back(std::move(saved));
    store(std::move(library));
    co_return true;
}

void PresetActions::apply(const SavedMotion& saved) {
    model_.checkpoint();
    hover_.setLivePreviewName(std::nullopt);
    model_.setMotion(saved.motion);
    ostrel::Style style = model_.style();
    style.motionSpeed = saved.speed;
    style.motionBounce = saved.bounce;
    style.motionBlur = saved.blur;
    style.autoZoom = saved.autoZoom;
    style.zoomHold = saved.zoomHold;
    model_.setStyle(style);
    if (saved.shots && !saved.shots->empty()) {
        std::vector<ostrel::CameraShot> shots = *saved.shots;
        for (auto& shot : shots) shot.id = ostrel::Uuid::random();
        model_.setShots(shots);
        model_.window().setSelectedKeyframe(std::nullopt);
    }
}

void PresetActions::apply(const SavedLook& saved) {
    model_.checkpoint();
    hover_.setLivePreviewName(std::nullopt);
    const ostrel::Style& defaults = ostrel::defaultStyle();
    ostrel::Style style = model_.style();
    style.shadowBelow = defaults.shadowBelow;
    style.shadowDistance = defaults.shadowDistance;
    style.shadowTinted = defaults.shadowTinted;
    style.shadowTint = defaults.shadowTint;
    style.stage = defaults.stage;
    lookOf(saved).adjust(style);
    model_.setStyle(style);
    model_.setColor1(modelColor(saved.color1));
    model_.setColor2(modelColor(saved.color2));
    if (saved.background == ostrel::BackgroundMode::image && saved.backgroundImage)
        model_.setBackgroundImage(saved.backgroundImage);
    model_.setBackgroundMode(saved.background);
}

bool PresetActions::isCurrent(const SavedMotion& saved) const {
    const ostrel::Style& style = model_.style();
    return model_.motion() == saved.motion && style.motionSpeed == saved.speed &&
           style.motionBounce == saved.bounce && style.motionBlur == saved.blur;
}

void PresetActions::renameLook(const ostrel::Uuid& id) { asks_.keep(renameTask(true, id)); }

void PresetActions::renameMotion(const ostrel::Uuid& id) { asks_.keep(renameTask(false, id)); }

void PresetActions::deleteLook(const ostrel::Uuid& id) { asks_.keep(deleteTask(true, id)); }

void PresetActions::deleteMotion(const ostrel::Uuid& id) { asks_.keep(deleteTask(false, id)); }

// The library is read again after each question: it may have changed meanwhile.
ostrel::Task<> PresetActions::renameTask(bool look, ostrel::Uuid id) {
    std::optional<std::string> current = savedName(app_.presets(), look, id);
    if (!current) co_return;
    std::string title = look ? "Rename Look" : "Rename Motion";
    const auto name = co_await askName(std::move(title), "", std::move(*current), std::nullopt);
    if (!name) co_return;
    PresetLibrary library = app_.presets();
    auto rename = [&](auto& items) {
        for (auto& item : items)
            if (item.id == id) {
                item.name = *name;
                return true;
            }
        return false;
    };
    if (look ? rename(library.looks) : rename(library.motions)) store(std::move(library));
}

ostrel::Task<> PresetActions::deleteTask(bool look, ostrel::Uuid id) {
    std::optional<std::string> name = savedName(app_.presets(), look, id);
    if (!name) co_return;
    std::string kind = look ? "look" : "motion";
    const bool confirmed = co_await confirmDeleting(std::move(kind), std::move(*name));
    if (!confirmed) co_return;
    PresetLibrary library = app_.presets();
    const bool gone = look ? std::erase_if(library.looks, [&](const SavedLook& l) { return l.id == id; }) > 0
                           : std::erase_if(library.motions, [&](const SavedMotion& m) { return m.id == id; }) > 0;
    if (gone) store(std::move(library));
}

void PresetActions::exportPresets(const std::vector<SavedLook>& looks, const std::vector<SavedMotion>& motions,
                                  const std::string& name) {
    if (looks.empty() && motions.empty()) {
        refuse(model_, "There's nothing to export: choose at least one look or motion.");
        return;
    }
    asks_.keep(exportTask(looks, motions, name, asks_.token()));
}

ostrel::Task<> PresetActions::exportTask(std::vector<SavedLook> looks, std::vector<SavedMotion> motions,
                                         std::string name, ostrel::CancelToken token) {
    const SavePanel panel{SaveType::json, name + ".json"};
    const auto target = co_await prompter_.saved(panel, token);
    if (!target) co_return;
    PresetLibrary file;
    file.looks = looks;
    file.motions = motions;
    std::string fault;
    if (const auto bytes = file.encoded(); !bytes) {
        fault = "The presets couldn't be written: " + bytes.error() + ".";
    } else if (const auto written = ostrel::SafeFs::writeAtomic(*target, *bytes); !written) {
        fault = written.error().description;
    }
    if (!fault.empty()) prompter_.tell(fault, "");
}

void PresetActions::importPresets() { asks_.keep(importTask(asks_.token())); }

ostrel::Task<> PresetActions::importTask(ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::json, {}, {}, {}, true};
    const auto files = co_await prompter_.opened(panel, token);
    if (files.empty()) co_return;
    std::vector<std::string> unreadable;
    size_t looks = 0;
    size_t motions = 0;
    for (const auto& path : files) {
        const auto bytes = ostrel::SafeFs::readAll(path);
        auto read = bytes ? PresetLibrary::decode(*bytes) : PresetLibrary::decode("");
        if (!bytes || !read) {
            unreadable.push_back(path.filename().string());
            continue;
        }
        for (SavedLook look : read->looks) {
            look.id = ostrel::Uuid::random();
            PresetLibrary library = app_.presets();
            library.looks.push_back(std::move(look));
            app_.setPresets(std::move(library));
            ++looks;
        }
        for (SavedMotion motion : read->motions) {
            motion.id = ostrel::Uuid::random();
            PresetLibrary library = app_.presets();
            library.motions.push_back(std::move(motion));
            app_.setPresets(std::move(library));
            ++motions;
        }
    }
    if (const auto fault = app_.presets().save())
        model_.notify("Your presets couldn't be saved to disk: " + *fault);
    AlertQuestion report{"Imported " + plural(looks, "look") + " and " + plural(motions, "motion"), "", {"OK"}};
    if (!unreadable.empty()) {
        report.informative = "Couldn't read: ";
        for (size_t i = 0; i < unreadable.size(); ++i) report.informative += (i ? ", " : "") + unreadable[i];
    }
    prompter_.tell(report.message, report.informative);
}

}  // namespace nimbalo
