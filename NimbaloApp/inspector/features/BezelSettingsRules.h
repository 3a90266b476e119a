#pragma once
// The "Device Frames" settings section without its widgets: the user's
// frames grouped into devices, mounted "Bezel-" disks that still offer frames,
// adding pictures, folders and disks (disk images are handed to the desktop,
// which mounts them after their licence), removing every frame, and the one
// line that tells the user what happened. Reading the frames folder and the
// disks, installing and removing run on workers; the state changes on the
// interface thread, and each change of the frames is announced to every
// frame picker (BezelsChanged).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class Desktop;

namespace bezelsettings {

inline constexpr const char* kTitle = "Device Frames";
inline constexpr const char* kHelp =
    "The Flat look shows your recording in a device frame. Trevanta's own frames are built in. To use Apple's "
    "photos of its devices as well, download Apple's product bezels, agree to Apple's licence, then add the opened "
    "disk or its PNG folder here.";
inline constexpr const char* kLicenceHint =
    "Agree to Apple's licence in the window that opens, then add the disk that appears.";
inline constexpr const char* kAdding = "Adding\u2026";
inline constexpr const char* kRemoved = "Removed every device frame.";
inline constexpr const char* kRemoveFailed = "Couldn't remove every device frame.";
inline constexpr const char* kNoneFound = "No device frames found there.";
inline constexpr const char* kVolumePrefix = "Bezel-";

// "None Added", or the number of devices and " Devices".
std::string badge(size_t devices);
// One line per category that has devices, in the pickers' order: the
// category's title and the device names joined by ", ".
std::vector<std::pair<std::string, std::string>> deviceLines(const std::vector<ostrel::Bezels::Device>& devices);
// What an installation tells the user.
std::string installMessage(const ostrel::Result<ostrel::Bezels::InstallResult, ostrel::SafeFs::Error>& result);
bool isDiskImage(const std::filesystem::path& file);
// The volumes named "Bezel-…" holding a picture named like a frame that is
// not installed yet, in the order given.
std::vector<std::filesystem::path> offeredVolumes(const std::vector<std::filesystem::path>& volumes,
                                                  const std::vector<ostrel::Bezels::Bezel>& installed);
// The folders of this computer where removable disks are mounted, and
// their parents, most likely first (those that exist).
std::vector<std::filesystem::path> mediaFolders();

// Where the frames and disks come from; each runs on a worker.
struct Library {
    std::function<std::filesystem::path()> folder;
    std::function<std::vector<ostrel::Bezels::Bezel>(const std::filesystem::path&)> installed;
    std::function<std::vector<std::filesystem::path>()> volumes;
    std::function<ostrel::Result<ostrel::Bezels::InstallResult, ostrel::SafeFs::Error>(
        const std::vector<std::filesystem::path>&, const std::filesystem::path&)>
        install;
    std::function<ostrel::Status<ostrel::SafeFs::Error>(const std::filesystem::path&)> removeAll;
    // The frames folder of the Bezels library and the mounted volumes.
    static Library standard();
};

class Page {
public:
    Page(Desktop& desktop, ostrel::Workers& workers, Library library);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Called after every change of the page's state.
    std::function<void()> changed;

    // Reads the installed devices and the offered disks again; `announce`
    // tells every frame picker that the frames changed.
    void refresh(bool announce);
    // Disk images go to the desktop; pictures, folders and volumes are installed.
    void add(const std::vector<std::filesystem::path>& files);
    void removeAll();
    void showFolder();
    void getAppleFrames();

    const std::vector<ostrel::Bezels::Device>& devices() const { return devices_; }
    const std::vector<std::filesystem::path>& mounted() const { return mounted_; }
    const std::string& status() const { return status_; }
    bool working() const { return installs_ > 0; }

private:
    Desktop& desktop_;
    ostrel::Workers& workers_;
    Library library_;
    std::vector<ostrel::Bezels::Device> devices_;
    std::vector<std::filesystem::path> mounted_;
    std::string status_;
    int installs_ = 0;
    ostrel::TaskScope tasks_;
    ostrel::LatestWork reads_{tasks_};

    void tell();
    ostrel::Task<> readTask(ostrel::LatestWork::Ticket ticket);
    ostrel::Task<> installTask(std::vector<std::filesystem::path> files);
    ostrel::Task<> removeTask();
};

}  // namespace bezelsettings
}  // namespace nimbalo
