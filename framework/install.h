#pragma once
namespace UniFramework {
// Makes the component framework's types known to scenes.
void Install();
}  // namespace UniFramework
