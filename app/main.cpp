#include "app/demo/demo_types.h"
#include "app/runner/program.h"
#include "engine/platform/application.h"

int main(int argc, char** argv) {
    demo::RegisterDemoTypes();
    // The CMake option PA_DEV_TOOLS decides whether the games' development tools work.
    engine::Application::SetDebugBuild(PA_DEV_TOOLS != 0);
    return app::RunProgram(argc, argv);
}
