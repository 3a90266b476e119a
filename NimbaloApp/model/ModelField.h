#pragma once
// The fields of the model whose writes reach the live preview. Each write
// through the model's setter names its field, also when the value is the
// one already held, so a restore pushes everything again.
#include <cstdint>
#include <string_view>

#include "NimbaloApp/model/ProjectFields.h"

namespace nimbalo {

// The project's model properties in list order, then the selected clip: the
// window's, not the project's, but its write reaches the preview too.
enum class ModelField : uint8_t {
#define NIMBALO_MODEL_FIELD(Type, name, ...) name,
#define NIMBALO_NO_MODEL_FIELD(...)
    NIMBALO_PROJECT_FIELDS(NIMBALO_MODEL_FIELD, NIMBALO_MODEL_FIELD, NIMBALO_NO_MODEL_FIELD)
#undef NIMBALO_MODEL_FIELD
#undef NIMBALO_NO_MODEL_FIELD
    selectedClip,
};

std::string_view name(ModelField field);

}  // namespace nimbalo
