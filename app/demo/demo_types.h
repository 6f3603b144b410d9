#pragma once
// The demo scene's component types, made known to scenes by name.
namespace demo {

void RegisterDemoTypes();

}  // namespace demo
