#pragma once
// What the device frame picker of a flat device offers and writes: the
// drawn device or one of the frame pictures, by device and then by colour.
// A frame of a device the engine also draws sets that size and colour too;
// all writes of one choice happen at once, so they make one undo step.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/frames/Bezels.h"

namespace nimbalo {

class AppModel;

// One line of the Model menu: a device (or the drawn entry, tagged with the
// empty text), or a category heading that cannot be chosen.
struct BezelMenuEntry {
    std::string label;
    std::string tag;
    bool heading = false;
    bool operator==(const BezelMenuEntry&) const = default;
};

class BezelPickerRules {
public:
    static constexpr const char* kModelHelp =
        "A device frame (the recording is cropped to its screen), or a simple drawn device that takes the "
        "recording's shape. Add Apple's own frames in Settings › Device Frames.";

    using Load = std::function<std::vector<ostrel::Bezels::Device>()>;

    // `load` lists the selectable devices; none: the frames folder's.
    BezelPickerRules(AppModel& model, Load load = {});

    // Lists the devices again (frames were added or removed); the style stays.
    void reload();
    const std::vector<ostrel::Bezels::Device>& devices() const { return devices_; }

    std::optional<ostrel::Bezels::Bezel> currentBezel() const;
    const ostrel::Bezels::Device* currentDevice() const;
    // The recording's width over height, 0.5 without a height.
    double aspect() const;

    // The drawn entry, then each category's heading and devices.
    std::vector<BezelMenuEntry> modelEntries(const std::string& drawnName) const;
    std::string modelSelection() const;
    // The current device's colours when it offers more than one; else none.
    std::vector<std::string> colours() const;
    std::string colourSelection() const;

    void chooseModel(const std::string& name);
    void chooseColour(const std::string& colour);
    void use(const ostrel::Bezels::Bezel& bezel);

private:
    AppModel& model_;
    Load load_;
    std::vector<ostrel::Bezels::Device> devices_;
};

}  // namespace nimbalo
