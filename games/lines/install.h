#pragma once
// Makes every colour-lines component known to scenes and wires the hub's
// hooks (undo refill, settings reset). Types are global; call once or more.
namespace lines {

void Install();

}  // namespace lines
