/*
 * The engine's own answer wins; the configured value counts only once set.
 */
#include "toolkit/debug_helper.h"

#include "engine/platform/application.h"

namespace toolkit {

bool DebugHelper::isDebugBuild() {
    if (engine::Application::IsDebugBuild()) return true;
    return _inited && _isDebugBuild;
}

}  // namespace toolkit
