#include "NimbaloApp/direction/RenderedProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/rendering/SceneSetup.h"

namespace nimbalo {

namespace {

// Outlines do not depend on the frame's pixels: a small frame of the shape will do.
constexpr int64_t kProbeShrink = 8;

// The probe's one renderer; calls from several threads take turns.
class RenderedProbeState {
public:
    RenderedProbeState(ostrel::Footage footage, ostrel::ExportOptions options, std::vector<ostrel::TrackLane> offLanes,
                       std::vector<double> sweepTimes)
        : footage_(std::move(footage)),
          options_(std::move(options)),
          offLanes_(std::move(offLanes)),
          sweepTimes_(std::move(sweepTimes)) {}

    // `shots`, `look`: in place of the project's; none: the project's own.
    std::vector<ostrel::DeviceSample> samples(const DirectorProbe::Shots* shots, const std::vector<double>& times,
                                              ostrel::OutputAspect aspect, const ostrel::Style* look = nullptr) {
        std::lock_guard l(lock_);
        ostrel::FrameRenderer* r = showing(shots, look);
        std::vector<ostrel::DeviceSample> out;
        if (!r || times.empty()) return out;
        const auto full = ostrel::size(aspect, ostrel::OutputPreset::hd1080);
        const float ratio = float(double(full.width) / double(std::max<int64_t>(full.height, 1)));
        std::vector<double> shifted;
        shifted.reserve(times.size());
        for (double t : times) shifted.push_back(std::max(t + lead_, 0.0));
        std::vector<float> outline;
        try {
            outline = r->deviceOutlines(shifted, ratio);
        } catch (const std::exception&) {
            return out;
        }
        if (outline.size() != 16 * times.size()) return out;
        for (size_t i = 0; i < times.size(); ++i) {
            std::vector<ostrel::Point> points;
            for (size_t k = 0; k < 8; ++k) {
                const float x = outline[16 * i + 2 * k], y = outline[16 * i + 2 * k + 1];
                if (std::isfinite(x) && std::isfinite(y)) points.push_back({double(x), double(y)});
            }
            if (points.size() != 8) continue;
            out.push_back(ostrel::DeviceSample(times[i], std::vector<ostrel::Point>(points.begin(), points.begin() + 4),
                                               std::vector<ostrel::Point>(points.begin() + 4, points.end())));
        }
        return out;
    }

    const std::vector<double>& sweepTimes() const { return sweepTimes_; }

    void release() {
        std::lock_guard l(lock_);
        renderer_.reset();
    }
    ostrel::OutputAspect aspect() const { return options_.aspect; }

    // The output frame point of a recorded point (`toFrame`), or the other way round.
    std::optional<ostrel::Point> point(const DirectorProbe::Shots* shots, double t, float x, float y, bool toFrame) {
        std::lock_guard l(lock_);
        ostrel::FrameRenderer* r = showing(shots);
        if (!r) return std::nullopt;
        std::optional<std::vector<float>> p;
        try {
            const double at = std::max(t + lead_, 0.0);
            p = toFrame ? r->framePoint(at, x, y) : r->screenPoint(at, x, y);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (!p || p->size() != 2) return std::nullopt;
        return ostrel::Point{double((*p)[0]), double((*p)[1])};
    }

private:
    // Under lock_: the renderer with the camera moves of `shots` that show,
    // and `look` drawn as the export would draw it.
    ostrel::FrameRenderer* showing(const DirectorProbe::Shots* shots, const ostrel::Style* look = nullptr) {
        if (!made_) {
            made_ = true;
            try {
                auto scene = ostrel::Exporter::load(footage_, options_);
                if (!scene.ok()) return nullptr;
                job_.scene = std::move(*scene);
                job_.options = options_;
                job_.sharesDevice = true;
                lead_ = job_.lead();
                own_ = options_.cameraShots;
                shownLook_ = options_.style;
                renderer_ = job_.renderer(width(), height(), false);
            } catch (const std::exception&) {
                renderer_.reset();
            }
        }
        if (!renderer_) return nullptr;
        const DirectorProbe::Shots& wanted = shots ? *shots : own_;
        if (shown_ != wanted) {
            ostrel::ProjectFile view;
            view.shots = wanted;
            view.offLanes = offLanes_;
            renderer_->setCameraMoves(ostrel::SceneSetup::moves(view.liveShots(), false, lead_));
            shown_ = wanted;
        }
        const ostrel::Style& drawn = look ? *look : options_.style;
        if (!(shownLook_ == drawn)) {
            renderer_->setStyle(rendered(drawn));
            shownLook_ = drawn;
        }
        return renderer_.get();
    }

    uint32_t width() const {
        return uint32_t(
            std::max<int64_t>(ostrel::size(options_.aspect, ostrel::OutputPreset::hd1080).width / kProbeShrink, 16));
    }
    uint32_t height() const {
        return uint32_t(
            std::max<int64_t>(ostrel::size(options_.aspect, ostrel::OutputPreset::hd1080).height / kProbeShrink, 16));
    }

    // A look as the export's renderer would be given it with the project's scene.
    ostrel::Style rendered(const ostrel::Style& look) const {
        ostrel::ExportOptions options = options_;
        options.style = look;
        ostrel::SceneInputs in = job_.sceneInputs();
        in.options = &options;
        return ostrel::sceneRenderSettings(in, width(), height(), false).style;
    }

    const ostrel::Footage footage_;
    const ostrel::ExportOptions options_;
    const std::vector<ostrel::TrackLane> offLanes_;
    const std::vector<double> sweepTimes_;
    std::mutex lock_;
    bool made_ = false;
    double lead_ = 0;
    ostrel::ExportJob job_;
    std::unique_ptr<ostrel::FrameRenderer> renderer_;
    ostrel::Style shownLook_;
    DirectorProbe::Shots own_;
    std::optional<DirectorProbe::Shots> shown_;
};

std::shared_ptr<RenderedProbeState> probeState(ostrel::Footage footage, ostrel::ExportOptions options,
                                               std::vector<ostrel::TrackLane> offLanes, std::vector<double> sweepTimes) {
    return std::make_shared<RenderedProbeState>(std::move(footage), std::move(options), std::move(offLanes),
                                                std::move(sweepTimes));
}

}  // namespace

DirectorProbe renderedProbe(ostrel::Footage footage, ostrel::ExportOptions options,
                            std::vector<ostrel::TrackLane> offLanes, std::vector<double> sweepTimes) {
    auto state = probeState(std::move(footage), std::move(options), std::move(offLanes), std::move(sweepTimes));
    DirectorProbe probe;
    probe.sweep = [state](const DirectorProbe::Shots& shots) {
        return state->samples(&shots, state->sweepTimes(), state->aspect());
    };
    probe.samplesAt = [state](const DirectorProbe::Shots& shots, const std::vector<double>& times) {
        return state->samples(&shots, times, state->aspect());
    };
    probe.framePoint = [state](const DirectorProbe::Shots& shots, double t, float x, float y) {
        return state->point(&shots, t, x, y, true);
    };
    probe.release = [state] { state->release(); };
    return probe;
}

ProjectReview::Probe renderedReviewProbe(ostrel::Footage footage, ostrel::ExportOptions options,
                                         std::vector<ostrel::TrackLane> offLanes, std::vector<double> sampleTimes) {
    auto state = probeState(std::move(footage), std::move(options), std::move(offLanes), std::move(sampleTimes));
    ProjectReview::Probe probe;
    probe.deviceSamples = [state](ostrel::OutputAspect shape) {
        return state->samples(nullptr, state->sweepTimes(), shape);
    };
    probe.screenPoint = [state](double t, float x, float y) { return state->point(nullptr, t, x, y, false); };
    probe.release = [state] { state->release(); };
    return probe;
}

Polish::Trials renderedTrials(ostrel::Footage footage, ostrel::ExportOptions options,
                              std::vector<ostrel::TrackLane> offLanes, std::vector<double> sampleTimes) {
    auto state = probeState(std::move(footage), std::move(options), std::move(offLanes), std::move(sampleTimes));
    Polish::Trials trials;
    trials.samples = [state](const ostrel::Style& look, const std::vector<ostrel::CameraShot>& shots,
                             ostrel::OutputAspect shape) {
        return state->samples(&shots, state->sweepTimes(), shape, &look);
    };
    trials.release = [state] { state->release(); };
    return trials;
}

}  // namespace nimbalo
