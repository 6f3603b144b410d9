#pragma once
namespace toolkit {
// Makes the toolkit's component types known to scenes.
void Install();
}  // namespace toolkit
