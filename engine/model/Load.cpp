// Reading a model file: bounded, regular files only, nothing else opened.
#include "engine/model/DeviceModel.h"
#include "engine/util/ReadFile.h"

namespace engine::model {

namespace {

Result<std::vector<uint8_t>, ModelError> read_file(const std::filesystem::path& path) {
    auto bytes = util::read_regular_file(path, MAX_FILE_BYTES);
    if (bytes) return std::move(bytes).value();
    const util::ReadError& e = bytes.error();
    if (e.kind == util::ReadFailure::too_large)
        return fail(ModelError{ModelErrorKind::file_too_large,
                               path.string() + ": the file is larger than " + std::to_string(MAX_FILE_BYTES >> 20) +
                                   " MiB, the most a device model file may be"});
    return fail(ModelError{ModelErrorKind::unreadable_file, path.string() + ": " + e.reason});
}

}  // namespace

bool is_model_name(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == ':' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

ModelResult DeviceModel::load(const std::filesystem::path& path) {
    auto bytes = read_file(path);
    if (!bytes) return fail(bytes.error());
    return from_glb(*bytes);
}

ModelResult DeviceModel::load_named(const std::filesystem::path& folder, std::string_view name) {
    if (!is_model_name(name))
        return fail(ModelError{ModelErrorKind::bad_name, "\"" + std::string(name) +
                                                             "\" is not a model name: it must be a plain file name "
                                                             "in the device-model folder, without \"/\", \":\", "
                                                             "control characters or a leading \".\""});
    return load(folder / (std::string(name) + ".glb"));
}

}  // namespace engine::model
