#pragma once
// Makes every Ludo component known to scenes.

namespace ludo {

void Install();

}  // namespace ludo
