#pragma once
namespace maze {
// Makes the maze's component types known to scenes.
void Install();
}  // namespace maze
