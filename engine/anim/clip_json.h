#pragma once
// Reads a clip from its JSON form (docs/animation.md). Damaged records are
// logged and skipped; a value that is not a clip at all gives none.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animation_clip.h"

namespace engine {

std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& where);
// A whole clip file; none (logged) when the text is not valid JSON or not a clip.
std::shared_ptr<AnimationClip> ParseClip(const std::string& text, const std::string& where);

}  // namespace engine
