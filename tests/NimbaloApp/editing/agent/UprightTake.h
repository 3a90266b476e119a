#pragma once
// A 20 s upright phone recording open in a rig's window, its exports run by
// `runner` and its history started afresh: enough for a whole make-video.
#include <filesystem>
#include <memory>
#include <utility>

#include "../EditingRig.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/exports/ExportServices.h"
#include "NimbaloApp/model/AppModel.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo::test {

inline void openUprightTake(ModelRig& rig, FakeIdleDetector& idle, const std::filesystem::path& clip,
                            std::shared_ptr<ExportRunner> runner) {
    rig.f().timing.setIdleDetector(&idle);
    rig.m().setFootage(ostrel::Footage::single(clip, 20));
    rig.m().setSourceDuration(20);
    rig.preview->durationValue = 20;
    rig.preview->trimEndValue = 20;
    rig.preview->cardTimingValue = ostrel::CardTiming(20);
    rig.preview->videoSizeValue = {1080, 2340};
    rig.f().review.measures = ostrel::Review::Measures{std::make_shared<fakes::FixedTitleMeasure>(), {}, {}};
    rig.f().exports.services().runner = std::move(runner);
    rig.clock.turn();
    rig.settle();
    rig.m().resetHistory();
}

}  // namespace nimbalo::test
