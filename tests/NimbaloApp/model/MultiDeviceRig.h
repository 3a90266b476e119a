#pragma once
// A model with a 10 s recording, a scripted prompter, clip facts and media
// sizes the test lists, and helpers to lay out extra tracks.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ModelTestKit.h"
#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/editing/multidevice/MultiDevice.h"
#include "support/FakeDeviceMedia.h"
#include "support/FakePrompter.h"

namespace nimbalo::test {

struct MultiDeviceRig : ModelRig {
    FakePrompter prompter;
    fakes::FakeDeviceMedia media;
    // Files the clip check reads; any other file is not a video.
    std::map<std::filesystem::path, ostrel::ClipCheck::Info> infos;

    MultiDeviceRig() {
        m().setPrompter(&prompter);
        md().ports.media = &media;
        md().ports.clipReader = [this](const std::filesystem::path& file)
            -> ostrel::Result<ostrel::ClipCheck::Info, ostrel::ClipCheck::InfoError> {
            const auto it = infos.find(file);
            if (it == infos.end()) return ostrel::fail(ostrel::ClipCheck::InfoError{ostrel::ClipCheck::Problem::notAVideo()});
            return it->second;
        };
        settle();
        m().resetHistory();
    }
    MultiDevice& md() { return f().multiDevice; }

    // A phone recording of `seconds` (1179 x 2556 pixels).
    std::filesystem::path phone(const std::string& name, double seconds = 5) {
        const std::filesystem::path file = "/clips/" + name + ".mov";
        infos[file] = {seconds, 1179.0f / 2556, 0, "phone, portrait", false};
        media.sizes[file] = {1179, 2556};
        return file;
    }

    static ostrel::DeviceTrack clip(const std::string& name, double start, double duration,
                                    std::optional<ostrel::Uuid> lane = std::nullopt) {
        auto t = ostrel::DeviceTrack::make(ostrel::Uuid::random(), name, "/clips/" + name + ".mov", duration, start);
        t.lane = lane;
        return t;
    }
    // Puts the tracks in place as the starting point, with no undo step.
    void lay(const std::vector<ostrel::DeviceTrack>& tracks) {
        m().setExtraTracks(tracks);
        settle();
        m().resetHistory();
    }
    const ostrel::DeviceTrack* find(const ostrel::Uuid& id) {
        for (const auto& t : m().extraTracks())
            if (t.id == id) return &t;
        return nullptr;
    }
    std::optional<std::string> notice() { return m().window().timelineNotice(); }
};

}  // namespace nimbalo::test
