#pragma once
// pocket-arcade's entry: reads the command line and runs the program.
namespace app {

int RunProgram(int argc, char** argv);

}  // namespace app
