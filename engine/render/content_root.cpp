/*
 * Picks the folder render assets come from and reads files below it. The root is worked out afresh
 * on each call, so a new override or current world takes effect at the next read.
 */
#include "engine/render/content_root.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {
std::string& Override() {
    static std::string root;
    return root;
}
}  // namespace

void SetRenderContentRoot(const std::string& root) { Override() = root; }

std::string RenderContentRoot() {
    if (!Override().empty()) return Override();
    if (World* w = World::CurrentOrNull())
        if (SceneLibrary* lib = w->sceneLibrary()) return lib->contentRoot();
    if (const char* env = std::getenv("PA_CONTENT_DIR"); env && *env) return env;
    return "content";
}

bool ContentFileExists(const std::string& relativePath) {
    if (!SceneLibrary::SafeRelativePath(relativePath)) return false;
    // With an error code, a failed lookup yields false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(
        std::filesystem::path(RenderContentRoot()) / relativePath, ec);
}

std::optional<std::vector<uint8_t>> ReadContentBytes(const std::string& relativePath) {
    if (!SceneLibrary::SafeRelativePath(relativePath)) {
        Log::Error("Refused an unsafe content path: " + relativePath);
        return std::nullopt;
    }
    std::ifstream in(std::filesystem::path(RenderContentRoot()) / relativePath, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, which differs from the nullopt of a file that cannot be
    // opened.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

}  // namespace engine
