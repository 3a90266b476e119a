#pragma once
// A stage's SPIR-V with its specialization constants frozen and the code they
// rule out removed, before the driver sees it. A software driver translates
// and optimises all of a stage's code for every pipeline it builds and only
// then drops the branches the constants rule out; handed the specialised code
// it translates a sixth of it. The same constants take the same branches, so
// the pipelines draw what the driver's own specialisation would.
//
// Each variant is worked out once a process and kept in the engine's cache
// folder for later processes: working it out costs about what the driver
// saves.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine::gpu {

using SpirvWords = std::vector<uint32_t>;

// `words` (whose hash is `code_hash`) with constant i set to constants[i];
// none when the optimiser refuses the code, and the caller specialises as
// before.
std::shared_ptr<const SpirvWords> specialised_stage(std::span<const uint32_t> words, uint64_t code_hash,
                                                    std::span<const int32_t> constants);

// On unless a test turns it off to compare with the driver's own
// specialisation; a device keeps the pipelines of the two apart.
void set_stages_specialised_first(bool on);
bool stages_specialised_first();

// Where a variant is kept (none without a cache folder), and the two halves
// of keeping one; the tests reach them through these.
std::optional<std::filesystem::path> kept_stage_file(uint64_t code_hash, std::span<const int32_t> constants);
std::optional<SpirvWords> read_kept_stage(const std::filesystem::path& file, uint64_t code_hash,
                                          std::span<const int32_t> constants);
bool keep_stage(const std::filesystem::path& file, uint64_t code_hash, std::span<const int32_t> constants,
                const SpirvWords& words);

}  // namespace engine::gpu
