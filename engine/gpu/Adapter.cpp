#include "engine/gpu/Adapter.h"

#include <string_view>

#include "engine/gpu/detail/State.h"

namespace engine::gpu {

namespace {

// Lower is better; software comes after every kind of GPU.
int rank(AdapterKind kind) {
    switch (kind) {
        case AdapterKind::DiscreteGpu: return 0;
        case AdapterKind::IntegratedGpu: return 1;
        case AdapterKind::VirtualGpu: return 2;
        case AdapterKind::Other: return 3;
        case AdapterKind::Cpu: return 4;
    }
    return 5;
}

bool allowed(AdapterKind kind, AdapterPreference preference) {
    switch (preference) {
        case AdapterPreference::HardwareFirst: return true;
        case AdapterPreference::Hardware: return kind != AdapterKind::Cpu;
        case AdapterPreference::Software: return kind == AdapterKind::Cpu;
    }
    return false;
}

std::string found_list(std::span<const AdapterInfo> candidates) {
    std::string out;
    for (const auto& c : candidates) {
        out += out.empty() ? "; found " : ", ";
        out += c.name + (c.kind == AdapterKind::Cpu ? " (software)" : "");
        if (!c.unusable.empty()) out += ", which " + c.unusable;
    }
    return out;
}

}  // namespace

Result<AdapterPreference> preference_from_env(const char* value, AdapterPreference fallback) {
    if (!value || !*value) return fallback;
    std::string_view v(value);
    if (v == "software") return AdapterPreference::Software;
    if (v == "hardware") return AdapterPreference::Hardware;
    return fail(Error{ErrorCode::Adapter,
                      "KESTRUNE_GPU is \"" + std::string(v) + "\"; it must be \"software\" or \"hardware\""});
}

Result<std::size_t> choose_adapter(std::span<const AdapterInfo> candidates, AdapterPreference preference) {
    std::size_t best = candidates.size();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const AdapterInfo& c = candidates[i];
        if (!c.unusable.empty() || !allowed(c.kind, preference)) continue;
        if (best == candidates.size() || rank(c.kind) < rank(candidates[best].kind)) best = i;
    }
    if (best < candidates.size()) return best;
    std::string what = preference == AdapterPreference::Software   ? "no software Vulkan adapter (lavapipe)"
                       : preference == AdapterPreference::Hardware ? "no hardware Vulkan adapter"
                                                                   : "no usable Vulkan adapter";
    return fail(Error{ErrorCode::Adapter, what + found_list(candidates)});
}

Adapter::Adapter(std::shared_ptr<const detail::AdapterState> state) : state_(std::move(state)) {}

const AdapterInfo& Adapter::info() const { return state_->info; }

}  // namespace engine::gpu
