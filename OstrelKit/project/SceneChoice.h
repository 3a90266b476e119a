#pragma once
// The project's choice of photographic scene, and the scene pack as a render takes it.
#include <filesystem>
#include <optional>
#include <string>

#include "OstrelKit/platform/Json.h"

namespace ostrel {

struct SceneChoice {
    std::string id;  // no initial value: given by the maker
    float brightness = 0.9f;
    std::optional<std::string> mainScreen;
    bool operator==(const SceneChoice&) const = default;
};

// "id" and "brightness" required, "mainScreen" optional.
void fromJson(const json::Value& v, SceneChoice& out);
json::Value toJson(const SceneChoice& choice);

struct SceneOptions {
    std::filesystem::path pack;  // no initial value: given by the maker
    float brightness = 0.9f;
    std::optional<std::string> mainScreen;
    bool operator==(const SceneOptions&) const = default;
};

}  // namespace ostrel
