#include "NimbaloApp/model/ModelField.h"

#include <iterator>

namespace nimbalo {

std::string_view name(ModelField field) {
#define NIMBALO_FIELD_NAME(Type, name, ...) #name,
#define NIMBALO_NO_FIELD_NAME(...)
    static constexpr std::string_view names[]{
        NIMBALO_PROJECT_FIELDS(NIMBALO_FIELD_NAME, NIMBALO_FIELD_NAME, NIMBALO_NO_FIELD_NAME) "selectedClip",
    };
#undef NIMBALO_FIELD_NAME
#undef NIMBALO_NO_FIELD_NAME
    static_assert(std::size(names) == size_t(ModelField::selectedClip) + 1);
    const auto i = size_t(field);
    return i < std::size(names) ? names[i] : std::string_view("?");
}

}  // namespace nimbalo
