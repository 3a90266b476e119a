#pragma once
// What one project window does with the app-wide presets library: save its
// look or motion under a name, apply saved ones, rename and delete them, and
// exchange them as preset files. Changes to the library are not project
// steps and cannot be undone; applying a saved motion is one step.
// Interface thread only.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/hover/HoverPreviews.h"
#include "NimbaloApp/model/Prompter.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/presets/LookFields.h"

namespace nimbalo {

// The saved look as the tray shows and applies it.
Look lookOf(const SavedLook& saved);

class PresetActions {
public:
    PresetActions(AppModel& model, HoverPreviews& hover, AppWide& app, Prompter& prompter);

    // Without a name the user is asked first; true when something was saved.
    ostrel::Task<bool> saveCurrentMotion(std::optional<std::string> name = {}, std::optional<bool> includeMoves = {});
    ostrel::Task<bool> saveCurrentLook(std::optional<std::string> name = {});
    // The tray's Save buttons: the same, asking, in a task that ends with these actions.
    void askToSaveMotion();
    void askToSaveLook();

    void apply(const SavedMotion& saved);
    void apply(const SavedLook& saved);
    bool isCurrent(const SavedMotion& saved) const;

    void renameLook(const ostrel::Uuid& id);
    void renameMotion(const ostrel::Uuid& id);
    void deleteLook(const ostrel::Uuid& id);
    void deleteMotion(const ostrel::Uuid& id);

    void exportPresets(const std::vector<SavedLook>& looks, const std::vector<SavedMotion>& motions,
                       const std::string& name);
    void importPresets();

    // The naming prompt: the trimmed name, or none for Cancel or a blank name.
    ostrel::Task<std::optional<std::string>> askName(std::string title, std::string message, std::string suggestion,
                                                     std::optional<std::string> checkbox);
    ostrel::Task<bool> confirmDeleting(std::string kind, std::string name);

private:
    AppModel& model_;
    HoverPreviews& hover_;
    AppWide& app_;
    Prompter& prompter_;

    // The panels it waits on; they end with it.
    ostrel::TaskScope asks_;

    // Assigns the whole library, then writes it; a failed write is told in
    // the timeline's notice line, the library keeping the change.
    void store(PresetLibrary library);
    ostrel::Task<> exportTask(std::vector<SavedLook> looks, std::vector<SavedMotion> motions, std::string name,
                              ostrel::CancelToken token);
    ostrel::Task<> importTask(ostrel::CancelToken token);
    ostrel::Task<> renameTask(bool look, ostrel::Uuid id);
    ostrel::Task<> deleteTask(bool look, ostrel::Uuid id);
    static ostrel::Task<> ended(ostrel::Task<bool> task);
};

}  // namespace nimbalo
