#pragma once
// Where render assets (sprites, textures, materials, meshes) are read from:
// an explicit override, else the current world's content folder, else
// $PA_CONTENT_DIR, else "content".
#include <optional>
#include <string>
#include <vector>

namespace engine {

void SetRenderContentRoot(const std::string& root);  // "" clears the override
std::string RenderContentRoot();

// The bytes of content file ROOT/PATH, or none when it is missing. Unsafe
// paths ("..", absolute, backslashes) are refused with a log line.
std::optional<std::vector<uint8_t>> ReadContentBytes(const std::string& relativePath);
bool ContentFileExists(const std::string& relativePath);

}  // namespace engine
