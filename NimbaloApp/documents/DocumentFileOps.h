#pragma once
// The File menu's document commands on one project document: saving (to its
// file, or where the user says), duplicating, renaming and moving its package
// on disk, going back to the last saved version, and the version browser,
// which this platform does not have. Questions go through the document's
// window (its model's prompter); failures are told there. A package is moved
// by rename only, never replacing what is at the new place; across disks a
// complete package is written at the new place and the old one left as it
// was. Interface thread only.
#include <filesystem>
#include <optional>
#include <string>

#include "NimbaloApp/documents/ProjectDocument.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/SafeFs.h"

namespace nimbalo::DocumentFileOps {

using Path = std::filesystem::path;

// To its file; a document that has none saves as savedUntitled does.
void save(ProjectDocument& document);
// Asks for a place and a name, then saves there; the document then belongs to that file.
void saveAs(ProjectDocument& document);
// The same, awaited: true once the project is in a file with every change kept.
ostrel::Task<bool> savedAs(ProjectDocument& document, ostrel::CancelToken token);
// The save of a document with no file: changes brought back to a saved
// project that is still there ask to go back into it (replacing it) or
// elsewhere; any other asks for a place as savedAs does.
ostrel::Task<bool> savedUntitled(ProjectDocument& document, ostrel::CancelToken token);
// A new untitled window holding this project ("<name> copy").
void duplicate(ProjectDocument& document);
// Asks for a new name; a saved package is renamed in its folder, an unsaved
// project takes the name for its window.
void rename(ProjectDocument& document);
// Asks for a folder and moves the package there; an unsaved project is saved there.
void moveTo(ProjectDocument& document);
// After asking, reads the saved package again, dropping the changes since.
void revertToSaved(ProjectDocument& document);
// Says that versions cannot be browsed here.
void browseVersions(ProjectDocument& document);

// `package` under `name` in its own folder (".kestrune" added when the name
// lacks it). Refuses a name that is not one safe file name, and a place
// already taken.
ostrel::Result<Path, ostrel::SafeFs::Error> renamed(const Path& package, const std::string& name);
// `package` moved into `folder` under its own name; refuses a place already
// taken or inside a package. Across file systems the answer is an error with EXDEV.
ostrel::Result<Path, ostrel::SafeFs::Error> moved(const Path& package, const Path& folder);

// The name a save panel suggests and a rename starts from.
std::string packageName(const ProjectDocument& document);

}  // namespace nimbalo::DocumentFileOps
