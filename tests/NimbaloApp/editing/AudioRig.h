#pragma once
// A started editing model whose audio files are fakes with the lengths and
// beat grids the test names.
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "EditingRig.h"

namespace nimbalo::test {

class FakeAudioFiles final : public AudioFiles {
public:
    std::map<std::filesystem::path, double> lengths;
    std::map<std::filesystem::path, ostrel::BeatGrid> grids;
    std::map<std::filesystem::path, std::string> problems;  // files that are no playable sound, and why
    int beatReads = 0;
    double length(const std::filesystem::path& f) override { return lengths.contains(f) ? lengths[f] : 0; }
    std::vector<float> peaks(const std::filesystem::path&, int) override { return {0.5f}; }
    std::optional<std::string> soundProblem(const std::filesystem::path& f) override {
        if (problems.contains(f)) return problems[f];
        return std::nullopt;
    }
    std::optional<double> pictureAspect(const std::filesystem::path&) override { return std::nullopt; }
    std::optional<ostrel::BeatGrid> beats(const std::filesystem::path& f, double) override {
        ++beatReads;
        if (grids.contains(f)) return grids[f];
        return std::nullopt;
    }
};

struct AudioRig : EditingRig {
    FakeAudioFiles files;
    AudioRig() { f().items.ports.audioFiles = &files; }
    ostrel::AudioClip add(ostrel::AudioClip c) {
        auto a = m().audio();
        a.clips.push_back(c);
        m().setAudio(a);
        return c;
    }
    void knowLength(const std::filesystem::path& file, double l) {
        auto all = f().items.audioLengths();
        all[file] = l;
        f().items.setAudioLengths(all);
    }
};

}  // namespace nimbalo::test
