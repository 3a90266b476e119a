#pragma once
// A window's model with the posing seams the tests hold: the keys, the
// ticks and a count of the undo checkpoints an edit takes.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/posing/PosingSeams.h"
#include "support/FakeHaptics.h"
#include "support/FakeModifiers.h"

namespace nimbalo::test {

struct PosingRig {
    ModelRig rig;
    fakes::FakeModifiers keys;
    fakes::FakeHaptics haptics;
    int checkpoints = 0;

    explicit PosingRig(Defaults* defaults = nullptr) : rig(true, defaults) {}
    AppModel& m() { return rig.m(); }
    PosingSeams seams() {
        return PosingSeams{&keys, &haptics, [this] {
                               ++checkpoints;
                               rig.m().checkpoint();
                           }};
    }
    int pauses() const { return int(std::count(rig.preview->log.begin(), rig.preview->log.end(), "pause")); }
    void setStyle(auto change) {
        ostrel::Style s = m().style();
        change(s);
        m().setStyle(s);
    }
    // An extra device (not a face cam) named `name`; its id.
    ostrel::Uuid addDevice(const std::string& name, float posX = 0.34f, float posY = 0) {
        auto tracks = m().extraTracks();
        ostrel::DeviceTrack t;
        t.name = name;
        t.url = "/clips/" + name + ".mov";
        t.posX = posX;
        t.posY = posY;
        tracks.push_back(t);
        m().setExtraTracks(tracks);
        return t.id;
    }
    ostrel::Uuid addFaceCam(ostrel::FaceCam face) {
        auto tracks = m().extraTracks();
        ostrel::DeviceTrack t;
        t.name = "Face";
        t.url = "/clips/Face.mov";
        t.face = face;
        tracks.push_back(t);
        m().setExtraTracks(tracks);
        return t.id;
    }
    const ostrel::DeviceTrack& track(const ostrel::Uuid& id) {
        for (const auto& t : m().extraTracks())
            if (t.id == id) return t;
        throw std::out_of_range("no such track");
    }
};

// A settings file of the test's own, removed afterwards.
struct PosingSettings {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("posing-settings-" + std::to_string(getpid()) + ".json");
    Defaults defaults{file};
    ~PosingSettings() { std::filesystem::remove(file); }
};

}  // namespace nimbalo::test
