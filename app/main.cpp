#include "app/demo/demo_types.h"
#include "app/runner/program.h"

int main(int argc, char** argv) {
    demo::RegisterDemoTypes();
    return app::RunProgram(argc, argv);
}
