#include "engine/gpu/SpecialisedStage.h"

#include <spirv-tools/libspirv.h>
#include <spirv-tools/optimizer.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/util/CacheFolder.h"
#include "engine/util/KeptFile.h"

namespace engine::gpu {

namespace {

// A kept variant: magic, format, the source's hash, the constants' count,
// the constants, the words' count and the words (then the kept file's
// checksum).
constexpr uint32_t kMagic = 0x5053534b;  // "KSSP"
// Raised whenever the passes below change what they make.
constexpr uint32_t kFormat = 1;
constexpr uint32_t kSpirvMagic = 0x07230203;
constexpr uint64_t kMostBytes = 4u << 20;
// Kept variants beyond this many in the folder go, the oldest first.
constexpr size_t kKeptMost = 2048;

SpirvWords optimise(std::span<const uint32_t> words, std::span<const int32_t> constants) {
    spvtools::Optimizer opt(SPV_ENV_VULKAN_1_2);
    std::unordered_map<uint32_t, std::vector<uint32_t>> values;
    for (uint32_t i = 0; i < constants.size(); ++i) values[i] = {static_cast<uint32_t>(constants[i])};
    // Constant propagation folds the comparisons of the frozen constants
    // inside functions; the rest removes what they rule out.
    opt.RegisterPass(spvtools::CreateSetSpecConstantDefaultValuePass(values))
        .RegisterPass(spvtools::CreateFreezeSpecConstantValuePass())
        .RegisterPass(spvtools::CreateFoldSpecConstantOpAndCompositePass())
        .RegisterPass(spvtools::CreateCCPPass())
        .RegisterPass(spvtools::CreateDeadBranchElimPass())
        .RegisterPass(spvtools::CreateAggressiveDCEPass())
        .RegisterPass(spvtools::CreateCFGCleanupPass())
        .RegisterPass(spvtools::CreateEliminateDeadFunctionsPass());
    spvtools::OptimizerOptions options;
    options.set_run_validator(false);  // the validation layer, when on, checks what the driver gets
    SpirvWords out;
    if (!opt.Run(words.data(), words.size(), &out, options) || out.empty() || out[0] != kSpirvMagic) return {};
    return out;
}

uint64_t variant_hash(uint64_t code_hash, std::span<const int32_t> constants) {
    uint64_t h = util::fnv1a(&code_hash, sizeof code_hash);
    h = util::fnv1a(&kFormat, sizeof kFormat, h);
    const std::string tools = spvSoftwareVersionString();
    h = util::fnv1a(tools.data(), tools.size(), h);
    return util::fnv1a(constants.data(), constants.size_bytes(), h);
}

struct Memo {
    std::mutex mutex;
    std::map<std::pair<uint64_t, std::vector<int32_t>>, std::shared_ptr<const SpirvWords>> variants;
};

Memo& memo() {
    static Memo m;
    return m;
}

std::atomic<bool> specialised_first{true};

}  // namespace

void set_stages_specialised_first(bool on) { specialised_first = on; }
bool stages_specialised_first() { return specialised_first; }

std::optional<std::filesystem::path> kept_stage_file(uint64_t code_hash, std::span<const int32_t> constants) {
    const auto folder = util::cache_folder();
    if (!folder) return std::nullopt;
    const uint64_t h = variant_hash(code_hash, constants);
    return *folder / "stages" / (util::hex(reinterpret_cast<const uint8_t*>(&h), sizeof h) + ".spv");
}

std::optional<SpirvWords> read_kept_stage(const std::filesystem::path& file, uint64_t code_hash,
                                          std::span<const int32_t> constants) {
    const auto read = util::read_kept_file(file, kMostBytes);
    if (!read) return std::nullopt;
    const std::vector<uint8_t>& in = *read;
    size_t at = 0;
    uint32_t head[2] = {};
    uint64_t hash = 0;
    uint32_t count = 0;
    if (!util::take(in, at, head, sizeof head) || head[0] != kMagic || head[1] != kFormat) return std::nullopt;
    if (!util::take(in, at, &hash, sizeof hash) || hash != code_hash) return std::nullopt;
    if (!util::take(in, at, &count, sizeof count) || count != constants.size()) return std::nullopt;
    std::vector<int32_t> kept(count);
    if (!util::take(in, at, kept.data(), kept.size() * sizeof(int32_t)) ||
        !std::equal(kept.begin(), kept.end(), constants.begin(), constants.end()))
        return std::nullopt;
    uint32_t length = 0;
    if (!util::take(in, at, &length, sizeof length) || length == 0) return std::nullopt;
    SpirvWords words(length);
    if (!util::take(in, at, words.data(), words.size() * sizeof(uint32_t)) || at != in.size() ||
        words[0] != kSpirvMagic)
        return std::nullopt;
    return words;
}

bool keep_stage(const std::filesystem::path& file, uint64_t code_hash, std::span<const int32_t> constants,
                const SpirvWords& words) {
    std::vector<uint8_t> out;
    util::put(out, kMagic);
    util::put(out, kFormat);
    util::put(out, code_hash);
    util::put(out, static_cast<uint32_t>(constants.size()));
    for (const int32_t c : constants) util::put(out, c);
    util::put(out, static_cast<uint32_t>(words.size()));
    const auto* b = reinterpret_cast<const uint8_t*>(words.data());
    out.insert(out.end(), b, b + words.size() * sizeof(uint32_t));
    if (!util::keep_file(file, std::move(out))) return false;
    util::let_go_of_oldest(
        file.parent_path(), [](const std::filesystem::path& p) { return p.extension() == ".spv"; }, kKeptMost);
    return true;
}

std::shared_ptr<const SpirvWords> specialised_stage(std::span<const uint32_t> words, uint64_t code_hash,
                                                    std::span<const int32_t> constants) {
    auto key = std::make_pair(code_hash, std::vector<int32_t>(constants.begin(), constants.end()));
    Memo& m = memo();
    {
        std::lock_guard lock(m.mutex);
        if (auto it = m.variants.find(key); it != m.variants.end()) return it->second;
    }
    // Worked out without the lock, as several threads build pipelines at once;
    // two doing the same variant make the same words.
    const auto file = kept_stage_file(code_hash, constants);
    std::optional<SpirvWords> kept = file ? read_kept_stage(*file, code_hash, constants) : std::nullopt;
    if (!kept) {
        SpirvWords made = optimise(words, constants);
        if (!made.empty() && file) keep_stage(*file, code_hash, constants, made);
        if (!made.empty()) kept = std::move(made);
    }
    // A refusal is kept too, so that the optimiser is not asked again.
    auto shared = kept ? std::make_shared<const SpirvWords>(std::move(*kept)) : nullptr;
    std::lock_guard lock(m.mutex);
    return m.variants.emplace(std::move(key), std::move(shared)).first->second;
}

}  // namespace engine::gpu
