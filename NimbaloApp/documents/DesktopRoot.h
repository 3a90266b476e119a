#pragma once
// The application's one composition root: what each project window is made
// of on the desktop (its model over a live preview controller, presented to
// it as the preview's faces) and the document controller that opens windows with the
// editor's content. Tests build the same controller over parts of their own.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/documents/ProjectDocumentController.h"
#include "NimbaloApp/documents/WindowParts.h"
#include "NimbaloApp/shell/ShellPorts.h"
#include "OstrelKit/preview/PreviewPorts.h"

namespace nimbalo {

// A project window's live preview renders at this size until its export shape says otherwise.
inline constexpr int kPreviewWidth = 1280;
inline constexpr int kPreviewHeight = 720;

// Window parts whose previews are live preview controllers over `services`;
// the rest of `parts` as given.
std::shared_ptr<const WindowParts> desktopWindowParts(WindowParts parts,
                                                      std::shared_ptr<ostrel::PreviewServices> services);

// A window's panels as the editor makes them: the inspector's rows that
// their own folders cannot reach (the keyframe editor, the frame picker, the
// rendered scenes ...) and the preset tray's library; the animation fields
// follow `reduceMotion`, which must outlive the windows; the notes' setup
// notice opens pages and Settings through `menus` (none: it opens nothing).
std::shared_ptr<const WindowPanels> desktopPanels(ReduceMotion* reduceMotion,
                                                  std::shared_ptr<const MenuInputs> menus = nullptr);

// Documents whose models come from `parts` and whose windows are project
// windows with the editor's content (their panels `desktopPanels` unless
// `shell` brings its own); `frames` keeps the windows' frames.
std::unique_ptr<ProjectDocumentController> makeDesktopDocuments(std::shared_ptr<const WindowParts> parts,
                                                               ShellPorts shell, Defaults* frames = nullptr);

// The tray item and global stop key of running recordings, told of the take
// of every window made from `parts` while the returned handle lives (keep it
// inside the application's lifetime).
std::shared_ptr<void> wireRecordingControls(WindowParts& parts);

// The file named on the command line: the first argument (after the
// program's name) that is no option and does not directly follow one.
std::optional<std::filesystem::path> commandLineFile(const std::vector<std::string>& arguments);

}  // namespace nimbalo
