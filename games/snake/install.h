#pragma once
namespace snake {
// Makes the snake game's component types known to scenes.
void Install();
}  // namespace snake
