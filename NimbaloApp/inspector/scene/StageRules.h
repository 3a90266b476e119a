#pragma once
// The rules of the Desk Stage section over the window's model: the desk,
// mood and prop tables, what choosing a desk writes (the desk, then a
// dropped rendered scene, then the light the desk wants), the hover preview
// of a desk, the prop chips and the companion pill. Choosing a desk records
// no undo step; a chip and the ecosystem layout record one first.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/StyleEnums.h"

namespace nimbalo {

class AppModel;
struct Features;

enum class StageProp : uint8_t { peripherals, lamp, plant, wallArt };

namespace StageRules {

struct DeskRow {
    ostrel::Stage stage;
    const char* title;
    const char* help;
};
// In tile order.
const std::vector<DeskRow>& desks();
const DeskRow& desk(ostrel::Stage stage);

struct MoodRow {
    ostrel::StageMood mood;
    const char* title;
};
const std::vector<MoodRow>& moods();

struct PropRow {
    StageProp prop;
    uint32_t bit;
    const char* title;
    const char* symbol;
};
const std::vector<PropRow>& props();

// The light a desk asks for, given the light now.
ostrel::Studio lightFor(ostrel::Stage stage, ostrel::Studio now);

}  // namespace StageRules

// What the section asks of the multi-device operations, which the
// composition wires; an empty one does nothing.
struct StagePorts {
    // Lays the extra devices out as `ecosystemDesk`, recording no step.
    std::function<void()> arrangeEcosystemDesk;
    // Offers a companion phone recording or screenshot to dock on the desk.
    std::function<void()> chooseCompanionForDesk;
};

class StageSectionRules {
public:
    StageSectionRules(Features& window, StagePorts ports = {});

    ostrel::Stage desk() const;
    void chooseDesk(ostrel::Stage stage);
    // The current style with only the desk changed, under the desk's title.
    void hoverDesk(const std::optional<ostrel::Stage>& stage);
    // The mood, props and companion rows show only with a desk.
    bool showsDeskRows() const;

    bool propOn(StageProp prop) const;
    void toggleProp(StageProp prop);

    bool hasDeviceTracks() const;
    std::string companionTitle() const;
    std::string companionHelp() const;
    // False while the operation the pill would run is not wired.
    bool canPressCompanion() const;
    void pressCompanion();

private:
    Features& window_;
    StagePorts ports_;
};

}  // namespace nimbalo
