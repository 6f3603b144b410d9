#pragma once
// The project-wide settings kept in project.json beside the build list: tags,
// layer names, the default gravity and ignored layer pairs of the 2D and 3D
// physics, and the fixed step. docs/content.md gives the format.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input_axes.h"
#include "engine/math/vector.h"

namespace engine {

struct ProjectSettings {
    std::vector<std::string> tags{"Untagged"};
    // Layer names by index; empty when the project names none.
    std::vector<std::string> layers;
    struct Physics {
        std::optional<Vector3> gravity;
        std::vector<std::pair<int, int>> ignoredLayers;  // layer pairs that never collide
    };
    Physics physics2d, physics3d;
    std::optional<float> fixedDeltaTime;
    // Named buttons and axes that replace or add to the defaults.
    std::vector<InputAxis> inputAxes;

    // Reads the settings of a project document; bad entries are logged and
    // skipped. Layer names are read first, so the pairs may name layers.
    static ProjectSettings Read(const nlohmann::json& project);
    bool IsTag(const std::string& tag) const;
};

}  // namespace engine
