#pragma once
// Registers every solitaire component type for scenes.
namespace solitaire {
void Install();
}  // namespace solitaire
