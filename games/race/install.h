#pragma once
// Registers the race's component types and its back-to-hub reset.
namespace race {
void Install();
}
